/*
 * Runs bingo on a board of 4 by 4 words: a word is called, the player touches its cell, and a
 * complete line ends the board. SetupQuestion draws the words, picks the first call and then
 * builds the cells, each step reading the one before. CorrectAnswer marks a cell and WrongAnswer
 * marks none; both start delayResetQuestion, which after a pause leads to resetQuestion, where the
 * next call is drawn and the marks are checked for a line. EndGame, board_ and answers_ keep late
 * touches and leftover routines from acting on a finished or replaced board.
 */
#include "games/bingo/Bingo.h"

#include <charconv>

#include "app/Messages.h"
#include "cycle/AudioFx.h"
#include "cycle/ParticleManager.h"
#include "cycle/PieceWord.h"
#include "cycle/QuestionAnswerAudio.h"
#include "cycle/RepeatAudio.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "games/bingo/BingoTouch.h"

namespace wp {

WP_COMPONENT(Bingo, t) {
    QuestionGame::describeContract(t);
    t.field("spriteList", &Bingo::spriteList);
}

WP_GAME_RULES(Bingo, r) {
    r.key = "bingo";
    r.gameNumber = 3;
    r.nameClip = "audio/questions/bingo";
    r.menuPicture = "pictures/buttons/game-bingo";
    r.firstTime = GameRules::FirstTime::GameStarted;
    r.firstFlag = "instructions";
    r.firstQuestion = {"audio/questions/bingo", "audio/questions/bingo-instructions",
                       "audio/questions/find-the-word", GameRules::kWord};
    // The same prompt as firstQuestion, without the game's name and the instructions before it.
    r.plainQuestion = {"audio/questions/find-the-word", GameRules::kWord};
    r.hasRepeat = true;
    r.burst = GameRules::Burst::Confetti;
    r.enterResetsGameStarted = true;
    r.enterResetsMultiplyScore = true;
    r.hiddenAtSetup = {"Background"};
    r.shownInStageTwo = {"Background"};
    // A whole board counts as one question, however many words are called on it; removeTouch ends
    // it.
    r.runLength = 1;
    r.w1 = 2.0;
    r.w2 = 4.25;
    r.hidesPetInStageOne = true;
}

// Clear of the home and repeat buttons on the left, the score above the last column and the
// pet on the right, at every aspect from 4:3 to 21:9.
const std::array<float, Bingo::kCells> Bingo::PosXBox = {
    2.38f, 3.83f, 5.28f, 6.73f, 2.38f, 3.83f, 5.28f, 6.73f,
    2.38f, 3.83f, 5.28f, 6.73f, 2.38f, 3.83f, 5.28f, 6.73f,
};
// Both tables run row by row from the top left, columns 1.45 apart and rows 1.42. Cell 6 is row 1,
// column 2, counting from 0: x 5.28, y 4.33. A cell larger than these steps would overlap its
// neighbours.
const std::array<float, Bingo::kCells> Bingo::PosYBox = {
    5.75f, 5.75f, 5.75f, 5.75f, 4.33f, 4.33f, 4.33f, 4.33f,
    2.91f, 2.91f, 2.91f, 2.91f, 1.49f, 1.49f, 1.49f, 1.49f,
};

namespace {

// Said when a line is found.
constexpr std::string_view kBingoClip = "audio/questions/bingo";

// Turns the highest picture index into a count, so kMarkPicture has to stay the last one used.
constexpr int kPicturesNeeded = Bingo::kMarkPicture + 1;
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kLineRed{1, 0, 0, 1};
const char* const kMarkName = "Correct";
constexpr int kWordOrder = 1;  // over the cell, on the same layer
// The light face of the cell picture, where a word has to fit (world units).
constexpr float kWordRoomX = 1.04f, kWordRoomY = 0.9f;

// The shortest text that reads back as the same float: 2.38f gives "2.38", where std::to_string
// would give "2.380000".
std::string shortest(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string defaultPicture(int index) {
    if (index == Bingo::kCellPicture) return "pictures/bingo/cell";
    if (index == Bingo::kMarkPicture) return "pictures/bingo/mark";
    return "";
}

}  // namespace

void Bingo::awakeGame() {
    fillContentDefaults();
}

// Runs once, from awakeGame or the first SetupQuestion, whichever comes first. It only appends, so
// pictures already in the list keep their index, and afterwards makeCell and CorrectAnswer can
// index spriteList without a check.
void Bingo::fillContentDefaults() {
    if (contentChecked_) return;
    contentChecked_ = true;
    if (!spriteList.empty() && static_cast<int>(spriteList.size()) < kPicturesNeeded)
        Log::write("Bingo: spriteList has " + std::to_string(spriteList.size()) +
                   " pictures, needs " + std::to_string(kPicturesNeeded) +
                   "; the rest are the game's own");
    for (int i = static_cast<int>(spriteList.size()); i < kPicturesNeeded; ++i)
        spriteList.push_back(defaultPicture(i));
}

// Empty between a right answer and the next call, since selectWord still names the cell just
// marked.
std::vector<GameObject*> Bingo::rightPieces() {
    if (rightAnswerShown_ || !cellTouchable(selectWord)) return {};
    return {buttons[selectWord].get()};
}

std::vector<std::string> Bingo::cellWords() const {
    std::vector<std::string> words;
    for (int cell = 0; cell < kCells; ++cell) words.push_back(wordOf(cell));
    return words;
}

// Goes from cell to word in two steps: BingoWord[cell] is an index into chosenLevel. If
// BingoWord[5] is 12, cell 5 shows chosenLevel[12]. An index outside either range gives the empty
// string, which is static so that the returned reference stays valid.
const std::string& Bingo::wordOf(int cell) const {
    static const std::string none;
    if (cell < 0 || cell >= kCells) return none;
    const int w = BingoWord[cell];
    if (w < 0 || w >= static_cast<int>(chosenLevel.size())) return none;
    return chosenLevel[w];
}

// --- set-up ---------------------------------------------------------------------------------

void Bingo::SetupQuestion() {
    fillContentDefaults();
    // A board that never reached its ending would lie under the new one.
    destroyPieces();
    // Calls still waiting from the previous board carry the old number, and resetQuestion drops
    // them.
    ++board_;
    EndGame = false;
    rightAnswerShown_ = false;
    numBingo = {};
    correctNum = 0;

    repeatBtn = GameObject::findIncludingInactive("RepeatBtn");
    background = GameObject::findIncludingInactive("Background");
    homeBtn = GameObject::find("homeBtn");
    ObjectText = GameObject::find("BtnText");
    findScoreText();
    if (GameObject* t = ObjectText.get())
        t->setPosition({PosXBox[0], PosYBox[0], kTemplateZ});
    else
        Log::write("Bingo: no \"BtnText\" to copy; the cells show no words");
    useRepeatButton();  // the repeat key, and "Background" hidden
    // The repeat button goes under the home button, beside the first column. It keeps its
    // depth: in front of the cells it takes its own taps where its edge meets theirs.
    if (GameObject* repeat = repeatBtn.get()) {
        if (GameObject* home = homeBtn.get()) {
            const Vec3 h = home->position();
            repeat->setPosition({h.x, h.y - kRepeatBelowHome, repeat->position().z});
        }
    }

    chooseLevel();
    showPet(true);
    seedFromClock();

    // Cleared before getWords can fail: without a board every handle is null, so cellTouchable
    // refuses every cell.
    buttons = {};
    buttonsText = {};
    CorrectBtn = {};
    correctRender = {};
    myTextMesh = {};
    BingoWord = {};
    BingoCheck = {};

    if (!getWords()) return;
    // selectWord is a cell, not an index into the word list. It is drawn after getWords, because
    // cellWords and familyCells read BingoWord, and before CreateBoard, because makeCell copies it
    // into each cell. Cell 0 stands in when nothing is drawn.
    selectWord = BingoBoard::drawCall({}, cellWords(), familyCells()).value_or(0);
    askQuestion(wordOf(selectWord));
    CreateBoard();
}

// Accepts the cells whose word is among the first familyWords() entries of chosenLevel: with 4, a
// cell holding word 3 passes and one holding word 4 does not. A negative number gives an empty
// rule. The lambda keeps `this`, so the rule must not outlive the game.
WordDraw::Rule Bingo::familyCells() const {
    const int family = familyWords();
    if (family < 0) return {};
    return [this, family](int cell) { return BingoWord[std::size_t(cell)] < family; };
}

bool Bingo::getWords() {
    const auto words = BingoBoard::drawWords(chosenLevel, SoundAlike::current());
    if (!words) {
        Log::write("Bingo: the word list has " + std::to_string(chosenLevel.size()) +
                   " words, a board needs 16; no board");
        return false;
    }
    BingoWord = *words;
    return true;
}

// The same i indexes buttons, buttonsText, myTextMesh, BingoWord and BingoCheck; they must stay in
// step.
void Bingo::CreateBoard() {
    for (int i = 0; i < kCells; ++i) {
        Log::write(shortest(PosXBox[i]) + " " + shortest(PosYBox[i]) + " " + std::to_string(i));
        GameObject* cell = makeCell(i);
        buttons[i] = cell;
        GameObject* word = makeWord(i, cell);
        buttonsText[i] = word;
        myTextMesh[i] = word ? word->getComponent<TextRenderer>() : nullptr;
    }
}

GameObject* Bingo::makeCell(int i) {
    GameObject* cell = gameObject().scene()->createObject("button" + std::to_string(i));
    cell->setPosition({PosXBox[i], PosYBox[i], kCellZ});
    auto* box = cell->addComponent<BoxCollider2D>();
    auto* touch = cell->addComponent<BingoTouch>();
    touch->BtnNumber = i;
    // A copy of the current call, so resetQuestion has to refresh it in every cell when the call
    // changes.
    touch->TargetNumber = selectWord;
    touch->bingo = this;
    auto* sprite = cell->addComponent<SpriteRenderer>();
    sprite->setPicture(spriteList[kCellPicture]);
    sprite->layer = kPieceLayer;
    // The touch area covers the cell as drawn.
    if (!box->fitToPicture()) box->size = {1.4f, 1.36f};
    return addPiece(cell);
}

// Needs the words already drawn, since wordOf(i) reads BingoWord. The text starts at kFontSize and
// is fitted to the light face, which is smaller than the whole cell.
GameObject* Bingo::makeWord(int i, GameObject* cell) {
    GameObject* word =
        copyText(ObjectText.get(), "BtnText" + std::to_string(i), wordOf(i), kFontSize, kBlack,
                 kWordOrder, {PosXBox[i], PosYBox[i], kWordZ}, cell);
    if (auto* text = word->getComponent<TextRenderer>())
        PieceWord::fit(*text, cell, {kWordRoomX, kWordRoomY, kFontSize});
    return word;
}

// --- answers --------------------------------------------------------------------------------

bool Bingo::cellTouchable(int i) const {
    // The range test comes first because the later ones index with i. The last test fails for a
    // cell that was never built or no longer exists.
    return i >= 0 && i < kCells && !EndGame && !BingoCheck[i] && buttons[i];
}

// Marks the cell without comparing it with selectWord, so the caller must already have judged the
// touch. A cell that is marked, or a board that is over, is refused before anything is posted or
// scored.
void Bingo::CorrectAnswer(int btnNumber) {
    if (!cellTouchable(btnNumber)) {
        Log::write("Bingo: cell " + std::to_string(btnNumber) + " takes no touches");
        return;
    }
    MessageBus::post(this, msg::CorrectAnswer, std::int32_t{1});
    finishQuestion();
    AudioFx::playCorrectAudio();
    Log::write("correct num " + std::to_string(correctNum) + " btn number " +
               std::to_string(btnNumber));
    if (GameObject* word = buttonsText[btnNumber].get()) GameObject::destroy(word);
    scoreRightAnswer();

    GameObject* cell = buttons[btnNumber].get();
    GameObject* mark = gameObject().scene()->createObject(kMarkName);
    mark->setPosition({PosXBox[btnNumber], PosYBox[btnNumber], kMarkZ});
    auto* sprite = mark->addComponent<SpriteRenderer>();
    sprite->setPicture(spriteList[kMarkPicture]);
    sprite->layer = kPieceLayer;
    // removeTouch later looks for the mark among the cell's children, so it has to hang under its
    // own cell; all marks share one name.
    mark->setParent(cell, true);
    // Filed by order of marking, not by cell: a first right answer on cell 9 fills CorrectBtn[0]
    // but BingoCheck[9]. A marked cell takes no second touch, so correctNum cannot pass kCells on
    // one board.
    CorrectBtn[correctNum] = mark;
    correctRender[correctNum] = sprite;
    BingoCheck[btnNumber] = true;
    startRoutine(ParticleManager::playParticle("bingo", mark->position()));

    correctNum += 1;
    // Holds until resetQuestion makes the next call. The line is not looked for here but there,
    // after the pause.
    rightAnswerShown_ = true;
    if (!EndGame) startRoutine(delayResetQuestion());
}

// Nothing is marked, yet a new call is still drawn after the pause, so the word asked for can
// change after a miss too.
void Bingo::WrongAnswer() {
    MessageBus::post(this, msg::WrongAnswer, std::int32_t{1});
    scoreWrongAnswer();
    AudioFx::playWrongAudio();
    startRoutine(delayResetQuestion());
}

// Only the latest answer's routine gets through: if answers 7 and 8 fall within one pause, the
// first wakes to find answers_ at 8 and stops. No mark is missed, because checkBingo reads the
// whole board. answers_ runs on across boards, so the board number is carried as well.
Routine Bingo::delayResetQuestion() {
    const int board = board_;
    const int answer = ++answers_;
    co_await wait(kNextCallAfter);
    // A later answer has its own call.
    if (answer != answers_) co_return;
    resetQuestion(board);
}

void Bingo::resetQuestion(int board) {
    // Every touch schedules a call; once the line is found, the board is over and the calls
    // still pending would find the line again and end it a second time.
    if (EndGame || board != board_) return;
    rightAnswerShown_ = false;
    showPet(true);
    const auto next = BingoBoard::drawCall(BingoCheck, cellWords(), familyCells());
    if (!next) {
        Log::write("Bingo: every cell is marked; no call");
        return;
    }
    // From here the new call is in force: selectWord, the question and every cell's TargetNumber
    // change together, or touches would be judged against the old word.
    selectWord = *next;
    reaskQuestion(wordOf(selectWord), false);
    for (auto& cell : buttons)
        if (GameObject* c = cell.get())
            if (auto* touch = c->getComponent<BingoTouch>()) touch->TargetNumber = selectWord;
    // Checked before the audio, so a finished line is followed by the bingo clip and not by
    // another question.
    checkBingo();
    if (!EndGame) startRoutine(QuestionAnswerAudio::playQuestion());
}

// Without a complete line nothing changes and play goes on; otherwise numBingo keeps the line's
// cells for removeTouch.
void Bingo::checkBingo() {
    const auto line = BingoBoard::completeLine(BingoCheck);
    if (!line) return;
    numBingo = *line;
    removeTouch();
}

// Ends the board: plays the clip, turns the line's marks red and closes the cells to touches. A
// cell or mark that no longer exists is passed over.
void Bingo::removeTouch() {
    AudioFx::play(kBingoClip);
    for (int c : numBingo) {
        GameObject* cell = buttons[c].get();
        GameObject* mark = cell ? cell->findChild(kMarkName) : nullptr;
        if (auto* sprite = mark ? mark->getComponent<SpriteRenderer>() : nullptr)
            sprite->color = kLineRed;
    }
    endQuestion();  // one board is one question: its run ends here
    // Makes cellTouchable refuse every cell and resetQuestion ignore any call still waiting.
    EndGame = true;
    setTouches(false);
}

// Switches only the touch areas; the cells stay visible, so the finished line can still be seen.
void Bingo::setTouches(bool on) {
    for (auto& cell : buttons)
        if (GameObject* c = cell.get())
            if (auto* box = c->getComponent<BoxCollider2D>()) box->setEnabled(on);
}

void Bingo::playRepeatAudio() {
    // Once the line is found there is nothing left to look for.
    if (EndGame) return;
    QuestionGame::playRepeatAudio();
}

// Lowers the flag that removeTouch raised; SetupQuestion lowers it as well when it lays a new
// board.
void Bingo::questionCleared() {
    EndGame = false;
}

}  // namespace wp
