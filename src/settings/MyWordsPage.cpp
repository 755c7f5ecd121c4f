/*
 * Keeps a paged list of stored words in step with the store. An operation changes the store
 * through MyWords or moves page_, then calls refresh, which redraws the rows, the range text and
 * the paging buttons. No copy of the list is held: page_ is the only state, and refresh brings it
 * back into range. Scene objects are looked up by name at each use, and a missing one is skipped.
 */
#include "settings/MyWordsPage.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "cycle/MyWords.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ui/InputField.h"
#include "engine/render/ui/Text.h"

namespace wp {

WP_COMPONENT(MyWordsPage, t) {
    t.op("addWord", &MyWordsPage::addWord)
        .op("removeWord", &MyWordsPage::removeWord)
        .op("previousPage", &MyWordsPage::previousPage)
        .op("nextPage", &MyWordsPage::nextPage);
}

namespace {

// The search has to include inactive objects: rows hidden by an earlier refresh must be found
// again to be shown.
GameObject* named(const std::string& name) {
    return GameObject::findIncludingInactive(name);
}

void setText(const std::string& name, const std::string& text) {
    if (GameObject* o = named(name))
        if (auto* t = o->getComponent<Text>()) t->text = text;
}

void show(const std::string& name, bool on) {
    if (GameObject* o = named(name)) o->setActive(on);
}

InputField* field() {
    GameObject* o = named("WordInput");
    return o ? o->getComponent<InputField>() : nullptr;
}

}  // namespace

void MyWordsPage::onEnable() {
    page_ = 0;
    setText("MyWordsMessage", "");
    refresh();
}

void MyWordsPage::addWord() {
    AudioManager::playPopButton();
    InputField* input = field();
    const std::string typed = input ? input->text : std::string();
    // The message quotes the word as check returns it, which may differ from the typed text.
    const std::string kept = MyWords::check(typed).word;
    const std::string refusal = MyWords::add(typed);
    if (!refusal.empty()) {
        setText("MyWordsMessage", refusal);
        return;
    }
    // Cleared only after an accepted word; a refused one stays in the field to be corrected.
    if (input) input->setText("");
    setText("MyWordsMessage", "Added \"" + kept + "\".");
    // The page with the new word, the last one.
    page_ = (int(MyWords::words().size()) - 1) / kRows;
    // The minus one matters when the last page is full: 14 words give 13 / 7 = page 1, and 15 give
    // 14 / 7 = page 2.
    refresh();
}

void MyWordsPage::removeWord(int row) {
    const auto& words = MyWords::words();
    const int i = page_ * kRows + row;
    // The row is tested on its own as well: row 7 of page 0 would otherwise reach a word that
    // belongs to page 1.
    if (row < 0 || row >= kRows || i >= int(words.size())) return;
    AudioManager::playPopButton();
    // A copy, because the message still needs the text after remove has worked on the list.
    const std::string word = words[std::size_t(i)];
    setText("MyWordsMessage", MyWords::remove(word) ? "Removed \"" + word + "\"."
                                                    : "\"" + word + "\" could not be removed.");
    refresh();
}

void MyWordsPage::previousPage() {
    if (page_ == 0) return;
    AudioManager::playPopButton();
    --page_;
    refresh();
}

void MyWordsPage::nextPage() {
    AudioManager::playPopButton();
    ++page_;  // refresh keeps it to the pages there are
    refresh();
}

void MyWordsPage::refresh() {
    const auto& words = MyWords::words();
    const int count = int(words.size());
    // Rounds up: 15 words give 21 / 7 = 3 pages, 14 give 20 / 7 = 2. An empty list still counts as
    // one page, so the upper bound of the clamp is not below 0.
    const int pages = std::max(1, (count + kRows - 1) / kRows);
    // Removing the only word of the last page steps back here: 8 words on page 1 become 7, one
    // page is left, and page_ turns 0.
    page_ = std::clamp(page_, 0, pages - 1);
    for (int row = 0; row < kRows; ++row) {
        const std::string n = std::to_string(row);
        const int i = page_ * kRows + row;
        const bool here = i < count;
        show("MyWord" + n, here);
        show("RemoveWordBtn" + n, here);
        if (here) setText("MyWord" + n, words[std::size_t(i)]);
    }
    show("MyWordsEmpty", count == 0);
    // Positions are shown from 1: page 1 of 10 words reads "8 to 10 of 10", the end being cut to
    // the count.
    const int first = count == 0 ? 0 : page_ * kRows + 1;
    const int last = std::min(count, (page_ + 1) * kRows);
    setText("MyWordsPageText", count == 0 ? std::string()
                                          : std::to_string(first) + " to " + std::to_string(last) +
                                                " of " + std::to_string(count));
    show("MyWordsPrev", page_ > 0);
    show("MyWordsNext", page_ + 1 < pages);
}

}  // namespace wp
