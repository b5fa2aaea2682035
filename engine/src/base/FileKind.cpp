/*
 * Turns the file type bits of a stat mode into a fixed English phrase, a string literal nobody
 * frees.
 */
#include "base/FileKind.h"

#include <sys/stat.h>

namespace engine {

const char* fileKindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace engine
