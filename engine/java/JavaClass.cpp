/*
 * Fetches the activity through the player class's static field, anew on each call.
 */
#include "engine/java/JavaClass.h"

namespace engine {

JavaObjectRef GetJavaCurrentActivity()
{
    return JavaClass(kJavaPlayerClass).GetStatic<JavaObjectRef>(kJavaCurrentActivityField);
}

}
