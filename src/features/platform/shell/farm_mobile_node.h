#pragma once
// The phone behaviour as a child of the main scene, named "Mobile": its haptics flush at the end of
// the frame that asked for a pulse and play a due second pulse on every frame, all bound to this
// object so a replaced scene leaves no call behind.
#include <QObject>

#include "features/platform/farm_mobile.h"

namespace brotelia {

class FrameDriver;

class FarmMobileNode : public QObject {
 public:
  static constexpr const char* NAME = "Mobile";

  // The driver, the hardware and the preferences must outlive the node.
  FarmMobileNode(QObject* parent, FrameDriver& frames, PhoneHardware& hardware,
                 const ServicePreferences& preferences);

  FarmMobile mobile;
};

}  // namespace brotelia
