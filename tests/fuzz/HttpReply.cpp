// A content-server reply: the envelope, then its data read as every record kind the replies carry
// (home sections, categories, pictures). A record that does not fit fails with ReadError; any other
// exception escaping is a fault and stops the fuzzer.
#include "engine/core/Application.h"
#include "services/CategoryBean.h"
#include "services/HttpBean.h"
#include "services/ImageItemBean.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Logic::Scripts;

namespace {

template <typename Read> void ReadEach(const LenientJson::Json& data, Read read)
{
    const auto& list = data.is_array() ? data : LenientJson::Json::array({ data });
    for (const auto& item : list) {
        try {
            read(item);
        } catch (const LenientJson::ReadError&) { }
    }
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    // A picture record may create its finished marker under the data folder.
    engine::Application::SetPersistentDataPath(fuzz::FreshScratchFolder("fuzz-http-reply"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    auto bean = API::HttpBean::Parse(fuzz::Text(data, size), error);
    if (!bean)
        return 0;
    const LenientJson::Json reply(bean->data);
    ReadEach(reply, [](const auto& item) { Home::Category::HomeCategoryBean::FromJsonObject(item).ToJsonObject(); });
    ReadEach(reply, [](const auto& item) { Home::Category::CategoryBean::FromJsonObject(item).ToJsonObject(); });
    ReadEach(reply, [](const auto& item) {
        if (auto picture = Home::Base::ImageItemBean::FromJsonObject(item))
            picture->ToJson();
    });
    return 0;
}
