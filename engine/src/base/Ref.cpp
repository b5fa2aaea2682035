// Reference counting and the alive token behind WeakRef.
#include "engine/base/Ref.h"

namespace engine {

void Ref::release() {
    if (--refCount_ == 0) delete this;
}

std::shared_ptr<const bool> Ref::aliveToken() const {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

Ref::~Ref() {
    if (alive_) *alive_ = false;
}

}  // namespace engine
