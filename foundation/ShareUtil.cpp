/*
 * Forwards share requests to a static Java method, passing the current activity along with the
 * texts.
 */
#include "foundation/ShareUtil.h"

#include "engine/java/JavaClass.h"

namespace Base::Native::NativeShare {

namespace {
// The class wrapper is built on the first share and reused after that.
const engine::JavaClass& ShareClass()
{
    static const engine::JavaClass shareClass("com.kestrel.util.share.ShareUtil");
    return shareClass;
}
}

bool ShareUtil::ShareImage(const std::string& imagePath, const std::string& text, const std::string& subject,
    const std::string& title, const std::string& dialogTitle)
{
    // A fresh read: the activity may have been recreated since the last share.
    auto activity = engine::GetJavaCurrentActivity();
    return ShareClass().CallStatic<bool>("share", activity, imagePath, text, subject, title, dialogTitle);
}

// Calls the same Java name as ShareImage. This call passes four strings after the activity and
// ShareImage passes five, which tells the two apart.
bool ShareUtil::ShareText(const std::string& text, const std::string& url, const std::string& subject,
    const std::string& title, const std::string& dialogTitle)
{
    auto activity = engine::GetJavaCurrentActivity();
    return ShareClass().CallStatic<bool>("share", activity, text + url, subject, title, dialogTitle);
}

}
