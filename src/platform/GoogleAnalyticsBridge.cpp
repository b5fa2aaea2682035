// Screen-view reports, deliberately not forwarded to the host.
#include "platform/GoogleAnalyticsBridge.h"

void GoogleAnalyticsBridge::sendScreen(const std::string&) {}
