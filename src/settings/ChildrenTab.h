#pragma once
// The grown-ups' children page: the children who play (rows "ChildRow0".."ChildRow3", each
// with its name in "ChildRowName0".. and its colour in "ChildRowDot0"..), and for the row
// chosen a name field ("ChildNameField", empty, with the chosen child's name shown grey), six
// colour dots ("ColourDot0".."ColourDot5") and three buttons: "AddChildBtn" adds a child with
// the name typed (or none) and the colour chosen, though never the chosen child's own colour
// (then a colour no child has yet); "RenameChildBtn" gives the chosen child the name typed
// (an empty field keeps the name) and the colour chosen; "RemoveChildBtn" asks once more
// ("RemoveAsk": "RemoveYesBtn", "RemoveNoBtn") and removes only that child's files. "ChildrenNote"
// says what happened (a name cut, a full family).
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace wp {

class ChildrenTab : public Component {
  public:
    void onEnable() override;

    void select(int row);
    void chooseColour(int colour);
    void addChild();
    void renameChild();
    void askRemove();
    void confirmRemove();
    void cancelRemove();

    int selected() const { return selected_; }

  private:
    void show();
    void clearField();
    std::string typedName();
    static std::optional<int> unusedColour();
    void note(const std::string& text);
    int selected_ = 0;
    int colour_ = 0;
};

}  // namespace wp
