#pragma once

namespace Logic::Scripts::API {
class APIManager;
}

// The content client the home panels query: the game's APIManager, unless a test has lent one
// of its own (pointed at a server it runs) for the length of a scope.
namespace HomeApi {

Logic::Scripts::API::APIManager& Get();

class Lend {
public:
    explicit Lend(Logic::Scripts::API::APIManager& api);
    ~Lend();
    Lend(const Lend&) = delete;
    Lend& operator=(const Lend&) = delete;

private:
    Logic::Scripts::API::APIManager* _previous;
};

}
