/*
 * Remembers which one-time tutorials are done, as twelve independent booleans, and describes them
 * to the platform's record code. Each getter and setter pair works on one private field, and no
 * flag affects another. A new flag needs three matching changes: the field, its accessor pair and
 * its entry in the record list at the end.
 */
#pragma once

#include "platform/io/RecordType.h"

namespace Pennfold::ModuleTutorial {

// The save record's tutorial section: one done-flag per one-time tutorial, all off at first.
class TutorialUserData {
public:
    bool isTutorialed_UIGameWin() const { return _isTutorialed_UIGameWin; }
    // Like the other setters, only changes the value in memory; it neither saves nor notifies. It
    // accepts false too, so a flag can be switched off again.
    void SetIsTutorialed_UIGameWin(bool value) { _isTutorialed_UIGameWin = value; }
    bool isTutorialed_Help_UFO() const { return _isTutorialed_Help_UFO; }
    void SetIsTutorialed_Help_UFO(bool value) { _isTutorialed_Help_UFO = value; }
    bool isTutorialed_Help_Freeze() const { return _isTutorialed_Help_Freeze; }
    void SetIsTutorialed_Help_Freeze(bool value) { _isTutorialed_Help_Freeze = value; }
    bool isTutorialed_Help_Undo() const { return _isTutorialed_Help_Undo; }
    void SetIsTutorialed_Help_Undo(bool value) { _isTutorialed_Help_Undo = value; }
    bool isTutorialed_Animal_Reversed() const { return _isTutorialed_Animal_Reversed; }
    void SetIsTutorialed_Animal_Reversed(bool value) { _isTutorialed_Animal_Reversed = value; }
    bool isTutorialed_Animal_Pig_Food() const { return _isTutorialed_Animal_Pig_Food; }
    void SetIsTutorialed_Animal_Pig_Food(bool value) { _isTutorialed_Animal_Pig_Food = value; }
    bool isTutorialed_Animal_Cow_Food() const { return _isTutorialed_Animal_Cow_Food; }
    void SetIsTutorialed_Animal_Cow_Food(bool value) { _isTutorialed_Animal_Cow_Food = value; }
    bool isTutorialed_Animal_Horse_Food() const { return _isTutorialed_Animal_Horse_Food; }
    void SetIsTutorialed_Animal_Horse_Food(bool value) { _isTutorialed_Animal_Horse_Food = value; }
    // Separate from the Animal flags above: the level scripts set this one when pig food first
    // appears as an obstacle, and the Animal one when the pig's eating lesson is shown. Setting
    // one leaves the other as it was.
    bool isTutorialed_New_Obstacles_Pig_Food() const { return _isTutorialed_New_Obstacles_Pig_Food; }
    void SetIsTutorialed_New_Obstacles_Pig_Food(bool value) { _isTutorialed_New_Obstacles_Pig_Food = value; }
    bool isTutorialed_New_Obstacles_Cow_Food() const { return _isTutorialed_New_Obstacles_Cow_Food; }
    void SetIsTutorialed_New_Obstacles_Cow_Food(bool value) { _isTutorialed_New_Obstacles_Cow_Food = value; }
    bool isTutorialed_New_Obstacles_Horse_Food() const { return _isTutorialed_New_Obstacles_Horse_Food; }
    void SetIsTutorialed_New_Obstacles_Horse_Food(bool value) { _isTutorialed_New_Obstacles_Horse_Food = value; }
    bool isTutorialed_Lock() const { return _isTutorialed_Lock; }
    void SetIsTutorialed_Lock(bool value) { _isTutorialed_Lock = value; }

    // The defaulted comparison covers every field, including ones added later, so a single
    // differing flag makes two records unequal.
    bool operator==(const TutorialUserData&) const = default;

private:
    // The record description names private fields, so the function that provides it needs friend
    // access. Its pointer parameter selects the overload by type, without needing an object.
    friend const Platform::RecordType<TutorialUserData>& PlatformRecordType(const TutorialUserData*);

    bool _isTutorialed_UIGameWin = false;
    bool _isTutorialed_Help_UFO = false;
    bool _isTutorialed_Help_Freeze = false;
    bool _isTutorialed_Help_Undo = false;
    bool _isTutorialed_Animal_Reversed = false;
    bool _isTutorialed_Animal_Pig_Food = false;
    bool _isTutorialed_Animal_Cow_Food = false;
    bool _isTutorialed_Animal_Horse_Food = false;
    bool _isTutorialed_New_Obstacles_Pig_Food = false;
    bool _isTutorialed_New_Obstacles_Cow_Food = false;
    bool _isTutorialed_New_Obstacles_Horse_Food = false;
    bool _isTutorialed_Lock = false;
};

// Lists the members by their exact field names. A field left out would still take part in
// operator== but would be absent from this description.
PLATFORM_RECORD(TutorialUserData, "Pennfold.ModuleTutorial.TutorialUserData",
                FIELD(_isTutorialed_UIGameWin),
                FIELD(_isTutorialed_Help_UFO),
                FIELD(_isTutorialed_Help_Freeze),
                FIELD(_isTutorialed_Help_Undo),
                FIELD(_isTutorialed_Animal_Reversed),
                FIELD(_isTutorialed_Animal_Pig_Food),
                FIELD(_isTutorialed_Animal_Cow_Food),
                FIELD(_isTutorialed_Animal_Horse_Food),
                FIELD(_isTutorialed_New_Obstacles_Pig_Food),
                FIELD(_isTutorialed_New_Obstacles_Cow_Food),
                FIELD(_isTutorialed_New_Obstacles_Horse_Food),
                FIELD(_isTutorialed_Lock))

} // namespace Pennfold::ModuleTutorial
