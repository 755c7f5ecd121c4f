#pragma once
// The grown-ups' page of the family's own words ("MyWordsTab", on "MyWordsPanel"): a word is
// typed into "WordInput" and added with "AddWordBtn" (or Enter); "MyWordsMessage" says what
// became of it, a refusal in a sentence of its own (MyWords::check). The list shows seven
// words a page, "MyWord0".. each with "RemoveWordBtn0"..; "MyWordsPrev", "MyWordsNext" and
// "MyWordsPageText" page it, and "MyWordsEmpty" stands in for an empty list.
//
// Operations: addWord, removeWord (a row 0..6), previousPage, nextPage.
#include <string>

#include "engine/core/Component.h"

namespace wp {

class MyWordsPage : public Component {
  public:
    static constexpr int kRows = 7;

    void addWord();
    void removeWord(int row);
    void previousPage();
    void nextPage();

    void onEnable() override;

  private:
    void refresh();
    int page_ = 0;
};

}  // namespace wp
