/*
 * Drives the phone behaviour from the frame driver: process_frame runs on each frame, and a
 * requested flush is deferred through call_deferred. Both registrations name this node as their
 * context object.
 */
#include "features/platform/shell/farm_mobile_node.h"

#include "engine/frame_driver.h"

namespace brotelia {

FarmMobileNode::FarmMobileNode(QObject* parent, FrameDriver& frames, PhoneHardware& hardware,
                               const ServicePreferences& preferences)
    : QObject(parent), mobile(hardware, preferences) {
  setObjectName(QLatin1String(NAME));
  mobile.request_flush = [this, &frames] { frames.call_deferred(this, [this] { mobile.flush(); }); };
  frames.on_frame(this, [this](double) { mobile.process_frame(); });
}

}  // namespace brotelia
