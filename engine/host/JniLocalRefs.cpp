// Releasing a host call's local references.
#include "host/JniLocalRefs.h"

namespace engine {

JniLocalRefs::~JniLocalRefs() {
    (void)env_;
}

}  // namespace engine
