/*
 * Reads a reply into an envelope, strict about the status but lenient about msg, which stays empty
 * unless it is a string.
 */
#include "services/HttpBean.h"

#include "services/LenientJson.h"

namespace Logic::Scripts::API {

std::optional<HttpBean> HttpBean::Parse(std::string_view text, std::string& error)
{
    auto json = LenientJson::Parse(text);
    if (!json || !json->is_object()) {
        error = "the reply is no JSON object";
        return std::nullopt;
    }
    HttpBean bean;
    auto status = json->find("status");
    // A reply without a status, or with a null one, still parses but keeps 0, which does not count
    // as success.
    if (status != json->end() && !status->is_null()) {
        if (!status->is_number_integer()) {
            error = "the reply's status is no integer";
            return std::nullopt;
        }
        bean.status = status->get<int>();
    }
    auto msg = json->find("msg");
    if (msg != json->end() && msg->is_string())
        bean.msg = msg->get<std::string>();
    auto data = json->find("data");
    if (data != json->end())
        bean.data = *data;
    return bean;
}

}
