#pragma once

namespace BaseFramework {

// How a download opens its file; the values are the platform's file modes. Only Create and Append are
// supported by the downloaders: Create starts over, Append resumes from what an earlier attempt left.
enum class FileMode { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };

}
