// Releasing a host call's local references.
#include "engine/host/JniLocalRefs.h"

namespace engine {

JniLocalRefs::~JniLocalRefs() {
    for (jobject ref : refs_) env_->DeleteLocalRef(ref);
}

}  // namespace engine
