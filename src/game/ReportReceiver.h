// Reports travel up the node tree with no stored back-pointers: a card reports to its
// parent, the bar; the bar and the dialogs to theirs, the play screen. A reporter hung
// anywhere else has nobody to tell, and its report must not vanish without a trace.
#pragma once

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

// The node's parent as a Receiver, or null when it has none or one of another kind.
template <class Receiver>
Receiver* parentAs(const engine::Node& node) {
    return dynamic_cast<Receiver*>(node.getParent());
}

// The same, for a report: without a receiver the log gets an error naming the reporter
// and the report it could not deliver.
template <class Receiver>
Receiver* reportReceiver(const engine::Node& reporter, const char* reporterName,
                         const char* report) {
    auto* receiver = parentAs<Receiver>(reporter);
    if (!receiver)
        engine::logError("%s: no receiver above it for its %s report; the report is dropped",
                         reporterName, report);
    return receiver;
}
