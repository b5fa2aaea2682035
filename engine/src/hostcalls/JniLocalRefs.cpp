// Releasing a host call's local references.
#include "hostcalls/JniLocalRefs.h"

namespace engine {

JniLocalRefs::~JniLocalRefs() {
    for (jobject ref : refs_) env_->DeleteLocalRef(ref);
}

}  // namespace engine
