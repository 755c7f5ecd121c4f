/*
 * Runs one request in a routine and turns its outcome into a log line and a bus message.
 */
#include "ads/NetWorkCheck.h"

#include "app/Messages.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddresses.h"

namespace wp {

WP_COMPONENT(NetWorkCheck, t) {
    t.field("address", &NetWorkCheck::address);
}

void NetWorkCheck::start() {
    startRoutine(check());
}

Routine NetWorkCheck::check() {
    // The routine looks at the request once a frame, so the game keeps running while the answer is
    // awaited.
    auto request = Http::get(ServiceAddresses::of(address));
    while (!request->done()) co_await nextFrame();
    if (!request->ok()) {
        Log::write("no net");
        MessageBus::post(this, msg::NetworkCheck, false);
        co_return;
    }
    Log::write("yes net");
    MessageBus::post(this, msg::NetworkCheck, true);
}

}  // namespace wp
