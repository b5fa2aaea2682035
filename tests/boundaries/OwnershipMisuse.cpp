// Ownership mistakes that must not compile. Built as it stands (the safe forms) with the
// normal build; each MISUSE_* case is built by its own test, which expects the refusal.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace {

struct Widget : engine::Node {};

}  // namespace

void ownershipMisuse() {
    auto parent = engine::Node::create();
#if defined(MISUSE_REFPTR_FROM_NEW)
    engine::RefPtr<Widget> widget(new Widget);  // would add a second reference and leak
    parent->addChild(widget);
#elif defined(MISUSE_ADD_CHILD_FROM_NEW)
    parent->addChild(new Widget);  // the parent's reference plus the one `new` gave: a leak
#else
    auto widget = engine::makeRef<Widget>();
    parent->addChild(widget);
    auto shared = engine::RefPtr<engine::Node>::retain(widget.get());
    parent->removeChild(shared.get());
#endif
}
