/*
 * Resolves the content client through one lent pointer; nested lends restore each other when
 * destroyed in reverse order of creation.
 */
#include "screens/HomeApi.h"

#include "services/APIManager.h"

namespace HomeApi {

namespace {

Logic::Scripts::API::APIManager* lent = nullptr; // main thread only, like the panels

}

Logic::Scripts::API::APIManager& Get() { return lent ? *lent : *Logic::Scripts::API::APIManager::Instance(); }

Lend::Lend(Logic::Scripts::API::APIManager& api)
    : _previous(lent)
{
    lent = &api;
}

Lend::~Lend() { lent = _previous; }

}
