// The single live-object list and the passes over it: every game object is
// moved, aged, expired, deleted and drawn through here.
#pragma once

#include <memory>
#include <vector>

class CCharacter;

class CCharacterManager {
  public:
    virtual ~CCharacterManager() {}

    // Moves every character once, ages it, counts its life down, and deletes
    // the dead at the end of the pass. Characters made during the pass wait
    // for the next one.
    int MoveAll();
    // Draws every character in ascending priority; characters of the same
    // priority in the order they were made.
    int RenderAll();
    // Deletes every character (shutdown, end of a stage).
    int DeleteAll();

    // Every live character, in creation order.
    static std::vector<CCharacter*> CharacterList;

  protected:
    // The character MoveAll() or DeleteAll() is deleting: it leaves the list
    // by the pass's own removal, not by its destructor.
    static CCharacter* s_deleting;

  private:
    static void DeleteListed(CCharacter* character);
};

// The game's manager, made when the game starts and destroyed when it ends,
// after its characters and before the device they draw with.
extern std::unique_ptr<CCharacterManager> g_CharacterManager;
