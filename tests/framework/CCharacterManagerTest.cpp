/*
 * Pins down the life cycle of characters in the static CharacterList: construction registers them,
 * MoveAll moves and ages them and then deletes the dead, RenderAll draws them by priority, and
 * DeleteAll empties the list. The probes write their moves, draws and destruction to one shared
 * log, and comparing the whole log checks the order and the absence of extra calls together. Tests
 * create characters with new and leave deleting them to the manager. As the list is static, each
 * test has to leave it empty for the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "framework/CCharacter.h"

namespace {

// Kept outside the probes, so that the entry a destructor writes can still be read afterwards.
std::vector<std::string> s_log;

// A character whose Move() runs a test-chosen action and which logs its calls.
class CProbe : public CCharacter {
  public:
    explicit CProbe(std::string name, int priority = 0) : m_name(std::move(name)) { SetPriority(priority); }
    ~CProbe() override { s_log.push_back("~" + m_name); }
    int Move() override {
        s_log.push_back("move " + m_name + " age " + std::to_string(m_age));
        if (m_onMove) m_onMove(*this);
        return 1;
    }
    int Render() override {
        s_log.push_back("draw " + m_name);
        return 1;
    }
    std::string m_name;
    std::function<void(CProbe&)> m_onMove;
};

class CharacterListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GetPlatformConfig().headless = true;  // message boxes go to stderr
        s_log.clear();
    }
    void TearDown() override {
        // Runs while headless is still on, so a warning raised by the deletion goes to stderr and
        // does not open a message box.
        m_manager.DeleteAll();
        GetPlatformConfig().headless = false;
    }
    static size_t Count() { return CCharacterManager::CharacterList.size(); }
    CCharacterManager m_manager;
};

TEST_F(CharacterListTest, ConstructionRegistersWithDefaults) {
    CProbe* a = new CProbe("a");
    ASSERT_EQ(Count(), 1u);
    EXPECT_EQ(CCharacterManager::CharacterList[0], a);
    EXPECT_EQ(a->m_age, 0);
    EXPECT_EQ(a->m_life, LIFE_INFINITE);
}

// A life of 3 gives moves at ages 0, 1 and 2, and the third pass itself deletes the character.
TEST_F(CharacterListTest, LimitedLifeMovesThatManyTimesThenIsDeleted) {
    CProbe* a = new CProbe("a");
    a->SetLife(3);
    for (int i = 0; i < 3; ++i) m_manager.MoveAll();
    EXPECT_EQ(s_log, (std::vector<std::string>{"move a age 0", "move a age 1", "move a age 2", "~a"}));
    EXPECT_EQ(Count(), 0u);
}

TEST_F(CharacterListTest, SetLifeIgnoresZeroAndNegative) {
    CProbe* a = new CProbe("a");
    a->SetLife(0);
    a->SetLife(-5);
    EXPECT_EQ(a->m_life, LIFE_INFINITE);
    m_manager.MoveAll();
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(a->m_age, 1);
    EXPECT_EQ(a->m_life, LIFE_INFINITE);
}

// Kill() only marks the character; b still moves before a is destroyed.
TEST_F(CharacterListTest, KillInOwnMoveDeletesAtTheEndOfThatPass) {
    CProbe* a = new CProbe("a");
    new CProbe("b");
    a->m_onMove = [](CProbe& self) { self.Kill(); };
    m_manager.MoveAll();
    EXPECT_EQ(s_log, (std::vector<std::string>{"move a age 0", "move b age 0", "~a"}));
    ASSERT_EQ(Count(), 1u);
}

TEST_F(CharacterListTest, ACharacterKilledByAnEarlierOneStillMovesInThatPass) {
    CProbe* a = new CProbe("a");
    CProbe* b = new CProbe("b");
    a->m_onMove = [b](CProbe&) { b->Kill(); };
    m_manager.MoveAll();
    EXPECT_EQ(s_log, (std::vector<std::string>{"move a age 0", "move b age 0", "~b"}));
}

TEST_F(CharacterListTest, DeletionKeepsTheOrderOfTheSurvivors) {
    std::vector<CProbe*> probes;
    for (const char* name : {"a", "b", "c", "d", "e"}) probes.push_back(new CProbe(name));
    // Removing b moves d from index 3 to 2, so the pass has to allow for the shift to delete the
    // right second one.
    probes[1]->Kill();
    probes[3]->Kill();
    m_manager.MoveAll();
    ASSERT_EQ(Count(), 3u);
    EXPECT_EQ(CCharacterManager::CharacterList[0], probes[0]);
    EXPECT_EQ(CCharacterManager::CharacterList[1], probes[2]);
    EXPECT_EQ(CCharacterManager::CharacterList[2], probes[4]);
}

TEST_F(CharacterListTest, MadeDuringAMoveIsDrawnAtOnceButMovedFromTheNextPass) {
    CProbe* a = new CProbe("a");
    a->m_onMove = [](CProbe& self) {
        // The age check keeps the second pass from making another child. The child's first move is
        // logged with age 0, so the pass that created it did not age it either.
        if (self.m_age == 0) new CProbe("child");
    };
    m_manager.MoveAll();
    m_manager.RenderAll();
    m_manager.MoveAll();
    EXPECT_EQ(s_log, (std::vector<std::string>{"move a age 0", "draw a", "draw child", "move a age 1",
                                               "move child age 0"}));
}

TEST_F(CharacterListTest, DrawsInAscendingPriority) {
    // Created in an order that differs from the priorities, so drawing in list order would fail.
    new CProbe("top", 100000);
    new CProbe("low", 100);
    new CProbe("mid", 5000);
    new CProbe("zero", 0);
    m_manager.RenderAll();
    EXPECT_EQ(s_log, (std::vector<std::string>{"draw zero", "draw low", "draw mid", "draw top"}));
}

TEST_F(CharacterListTest, DeadCharactersAreStillDrawnUntilTheNextMove) {
    CProbe* a = new CProbe("a");
    a->Kill();
    m_manager.RenderAll();
    EXPECT_EQ(s_log, (std::vector<std::string>{"draw a"}));
}

TEST_F(CharacterListTest, DeleteAllEmptiesTheListWithoutWarnings) {
    new CProbe("a");
    new CProbe("b");
    testing::internal::CaptureStderr();
    m_manager.DeleteAll();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Count(), 0u);
    EXPECT_EQ(s_log, (std::vector<std::string>{"~a", "~b"}));
    // On an empty list all three calls do nothing, which the unchanged log size confirms.
    m_manager.MoveAll();
    m_manager.RenderAll();
    m_manager.DeleteAll();
    EXPECT_EQ(s_log.size(), 2u);
}

// A character whose construction fails as a missing texture makes it fail.
class CBroken : public CProbe {
  public:
    // The base classes are complete when this throws, so C++ runs their destructors but not
    // CBroken's. The character is already registered by then and has to leave the list on that
    // path; "~broken" is logged as well.
    CBroken() : CProbe("broken") { throw "FAILED CBroken::CBroken D3DXCreateTextureFromFile"; }
};

// A character whose end tries to leave a broken one behind.
class CLeavesBroken : public CProbe {
  public:
    CLeavesBroken() : CProbe("leaves") {}
    ~CLeavesBroken() override {
        try {
            // The exception must be caught here: leaving a destructor, it would end the program.
            new CBroken;
        } catch (const char*) {
        }
    }
};

TEST_F(CharacterListTest, AFailedConstructionLeavesNothingInTheList) {
    CProbe* a = new CProbe("a");
    testing::internal::CaptureStderr();
    EXPECT_THROW(new CBroken, const char*);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // the thrown text is the report
    ASSERT_EQ(Count(), 1u);
    EXPECT_EQ(CCharacterManager::CharacterList[0], a);
    s_log.clear();
    m_manager.MoveAll();
    m_manager.RenderAll();
    EXPECT_EQ(s_log, (std::vector<std::string>{"move a age 0", "draw a"}));
}

TEST_F(CharacterListTest, AFailedConstructionDuringAMoveIsNotMovedOrDrawn) {
    CProbe* a = new CProbe("a");
    new CProbe("b");
    a->m_onMove = [](CProbe&) { new CBroken; };
    // The throw leaves MoveAll before b moves and before a is aged, which is why the next pass
    // logs age 0 for both.
    EXPECT_THROW(m_manager.MoveAll(), const char*);  // the frame is abandoned
    a->m_onMove = nullptr;
    s_log.clear();
    m_manager.MoveAll();
    m_manager.RenderAll();
    EXPECT_EQ(s_log, (std::vector<std::string>{"move a age 0", "move b age 0", "draw a", "draw b"}));
}

TEST_F(CharacterListTest, APassDeletingACharacterRemovesItOnceAndKeepsTheOthers) {
    // The failed construction inside the destructor leaves the list on its
    // own; the pass removes the deleted character by its index.
    new CProbe("a");
    CProbe* leaves = new CLeavesBroken;
    new CProbe("c");
    leaves->Kill();
    m_manager.MoveAll();
    ASSERT_EQ(Count(), 2u);
    s_log.clear();
    m_manager.RenderAll();
    EXPECT_EQ(s_log, (std::vector<std::string>{"draw a", "draw c"}));
    // The same nested failure, this time with the deletion coming from DeleteAll.
    new CLeavesBroken;
    m_manager.DeleteAll();
    EXPECT_EQ(Count(), 0u);
}

TEST_F(CharacterListTest, AStrayDeleteWarnsAndLeavesTheList) {
    new CProbe("a");
    CProbe* b = new CProbe("b");
    testing::internal::CaptureStderr();
    delete b;
    // The Japanese text says that a CCharacter is being deleted improperly; it is the report for a
    // delete that bypasses the manager.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: CCharacterを不正に削除しようとしています\n");
    ASSERT_EQ(Count(), 1u);
    s_log.clear();
    m_manager.MoveAll();
    // The deleted character has left the list all the same, so the pass does not call into freed
    // memory.
    EXPECT_EQ(s_log, (std::vector<std::string>{"move a age 0"}));
}

}  // namespace
