// What stands under a name that is not a regular file, in the words an error gives: the
// asset streams and the store refuse such names before opening them.
#pragma once

#include <sys/types.h>

namespace engine {

// "a folder", "a FIFO", "a device" or "a socket"; "not a regular file" for anything else.
const char* fileKindOf(mode_t mode);

}  // namespace engine
