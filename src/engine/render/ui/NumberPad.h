#pragma once
// The on-screen number pad of an InputField: keys 1-9 and 0, back and OK, big enough for a
// grown-up's finger on a tablet. One pad per canvas, made the first time a field on that
// canvas wants it: an object "NumberPad" at the end of the canvas (so it draws on top) with
// the keys "PadKey0".."PadKey9", "PadKeyBack" and "PadKeyOK", drawn with the field's key
// pictures when it names them, else as plain keys with labels.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class InputField;

class NumberPad : public Component {
  public:
    static constexpr const char* kObjectName = "NumberPad";
    static constexpr float kKey = 96, kGap = 10, kMargin = 12;

    // Shows the pad of the field's canvas, typing into `field`.
    static void showFor(InputField& field);
    // Hides it if it is typing into `field`.
    static void hideFor(InputField& field);

    InputField* field() const { return field_.get(); }
    // "0".."9", "back" or "ok".
    void press(std::string_view key);

  private:
    static NumberPad* build(GameObject& canvasRoot, const InputField& field);

    Ref<InputField> field_;
};

}  // namespace wp
