/*
 * Fills a GameContent from the content folder and gathers the errors found in one list instead of
 * stopping at the first. LoadGameContent mixes loads and checks: a check runs once the lists it
 * compares are in place, and adds its findings to the same list the loaders write to. The checks
 * leave the content as it is and mostly tie files to each other by key or name.
 * CheckContentTemplates is a second pass, over content already loaded, for what needs the template
 * registry. Content() hands out the instance that belongs to the current engine context.
 */
#include "game/content/GameContent.h"

#include "engine/core/EngineContext.h"
#include "engine/resources/ContentFolder.h"
#include "engine/templates/TemplateRegistry.h"
#include "game/content/GamePanels.h"
#include "game/core/Constants.h"
#include "game/tutorial/TutoChoiceKey.h"

#include <algorithm>

namespace game {

namespace {

/// Reads one file that holds a single record, such as a scene's authored values.
template <class T>
T LoadSingle(const std::filesystem::path& _File, engine::ContentErrors& _Errors) {
    // Without a parsed file the caller gets a default T and loading goes on, so the later checks
    // then run on default values and may add errors of their own.
    const std::optional<nlohmann::json> json = engine::ParseJsonFile(_File, _Errors);
    if (!json) {
        return T{};
    }
    // The record is named after its file without the extension: "Game" for Game.json.
    const engine::JsonReader reader(*json, _File, _Errors, _File.stem().string());
    return T::Read(reader);
}

bool HasChunk(const std::vector<EnviroChunkData>& _Chunks, const std::string& _Name) {
    return std::any_of(_Chunks.begin(), _Chunks.end(),
                       [&](const EnviroChunkData& _Chunk) { return _Chunk.m_Name == _Name; });
}

/// Every chapter needs an environment, and every environment scenery pieces that exist: the stream could
/// not advance otherwise.
void CheckEnviros(const std::filesystem::path& _Root, const GameContent& _Content,
                  engine::ContentErrors& _Errors) {
    // No return here: with no environments the loop below does nothing, and the water piece still
    // has to be checked.
    if (_Content.enviros.empty()) {
        _Errors.Add({_Root / "Enviros", "", "at least one environment", "none"});
    }
    for (const EnviroData& enviro : _Content.enviros) {
        // The path is rebuilt from the name, so errors point at the right file only while m_Name
        // is the file's name without ".json".
        const std::filesystem::path file = _Root / "Enviros" / (enviro.m_Name + ".json");
        if (enviro.m_Chunks.empty()) {
            _Errors.Add({file, "/m_Chunks", "at least one scenery piece", "none"});
        }
        // The index goes into the error's pointer and counts from zero: a bad third piece is
        // reported at "/m_Chunks/2".
        for (size_t index = 0; index < enviro.m_Chunks.size(); ++index) {
            if (!HasChunk(_Content.enviroChunks, enviro.m_Chunks[index])) {
                _Errors.Add({file, "/m_Chunks/" + std::to_string(index),
                             "the name of a piece in EnviroChunks", "\"" + enviro.m_Chunks[index] + "\""});
            }
        }
    }
    // The water piece is named by the scene, not by an environment, so its error goes to
    // Game.json. The scene must be loaded before this check.
    const std::string& water = _Content.gameScene.m_WaterChunk;
    if (!HasChunk(_Content.enviroChunks, water)) {
        _Errors.Add({_Root / "scenes" / "Game.json", "/Enviro/m_WaterChunk",
                     "the name of a piece in EnviroChunks", "\"" + water + "\""});
    }
}

// Gives CheckUniqueKeys one way to reach a key. Kinds with their own m_Key use this template; the
// two overloads below win for the assets that keep the key behind a pointer. The reference points
// into the kind and lasts no longer than it.
template <class T>
const std::string& KindKey(const T& _Kind) {
    return _Kind.m_Key;
}
// Needs m_Data to be set, as does the file lookup LoadGameContent passes for these assets.
const std::string& KindKey(const ObjectBonusAsset& _Kind) {
    return _Kind.m_Data->m_Key;
}
const std::string& KindKey(const CardAsset& _Kind) {
    return _Kind.m_Card->m_Key;
}

/// Records, against its file, every kind whose key an earlier kind of the same folder already uses.
template <class T, class FileOf>
void CheckUniqueKeys(const std::vector<T>& _Kinds, FileOf&& _FileOf, engine::ContentErrors& _Errors) {
    for (std::size_t index = 0; index < _Kinds.size(); ++index) {
        // Looking only at earlier kinds compares each pair once and never a kind with itself.
        // Three files sharing a key give three errors: the second against the first, then the
        // third against the first and against the second.
        for (std::size_t earlier = 0; earlier < index; ++earlier) {
            if (KindKey(_Kinds[earlier]) == KindKey(_Kinds[index])) {
                _Errors.Add(
                    {_FileOf(_Kinds[index]), "/m_Key", "a key no other file of the folder uses",
                     "\"" + KindKey(_Kinds[index]) + "\", the key of " + _FileOf(_Kinds[earlier]).string()});
            }
        }
    }
}

/// A new player starts with the kinds marked to be unlocked at start: with none, the deck would be empty
/// and the board could deal no unit.
void CheckStartUnits(const std::filesystem::path& _Root, const GameContent& _Content,
                     engine::ContentErrors& _Errors) {
    const bool anyAtStart = std::any_of(_Content.allyUnits.begin(), _Content.allyUnits.end(),
                                        [](const AllyUnitData& _Kind) { return _Kind.m_UnlockAtStart; });
    // any_of is false for an empty list, so emptiness is tested apart: a folder without kinds is
    // not reported as having every kind locked.
    if (!_Content.allyUnits.empty() && !anyAtStart) {
        _Errors.Add({_Root / "AllyUnits", "", "at least one kind with \"m_UnlockAtStart\": true",
                     "every kind locked at start"});
    }
}

// The words for the "expected" part of an intro choice's error, by the folder its key is looked up
// in. BONUS leaves the switch for the last return, which also covers a value outside the enum.
const char* ExpectedKindOf(ChoiceType _Type) {
    switch (_Type) {
    case ChoiceType::ALLY_UNIT:
        return "the key of an ally unit kind in AllyUnits";
    case ChoiceType::NEW_SLOT:
        return "the key of a new-slot piece in Grid/NewSlots";
    case ChoiceType::BONUS:
        break;
    }
    return "the key of a bonus object in Grid/ObjectBonuses";
}

/// Objects merge by key: a bonus object with the key of an ally unit kind's object would merge with it.
void CheckBonusKeysApart(const GameContent& _Content, engine::ContentErrors& _Errors) {
    // CheckUniqueKeys sees one folder at a time, so this clash between two folders needs its own
    // pass. It compares with the key of the unit's grid object, and the search stops at the first
    // match: a bonus gets one error at most.
    for (const ObjectBonusAsset& bonus : _Content.objectBonuses) {
        const auto unit = std::find_if(
            _Content.allyUnits.begin(), _Content.allyUnits.end(),
            [&](const AllyUnitData& _Kind) { return _Kind.m_GridObjectData.m_Key == bonus.m_Data->m_Key; });
        if (unit != _Content.allyUnits.end()) {
            _Errors.Add({bonus.m_Data->m_SourceFile, "/m_Key", "a key no ally unit kind's grid object uses",
                         "\"" + bonus.m_Data->m_Key + "\", the key in " +
                             unit->m_GridObjectData.m_SourceFile.string()});
        }
    }
}

/// Every offer needs a card to show: at least one must be eligible whatever happens in a chapter. Pick
/// keys must be told apart, or two cards would share their limits.
void CheckCards(const std::filesystem::path& _Root, const GameContent& _Content,
                engine::ContentErrors& _Errors) {
    // Asked of the whole list, so the error names the folder and no single file. One such card is
    // enough.
    if (!HasAlwaysEligibleCard(_Content.cards)) {
        _Errors.Add({_Root / "Cards", "", "a coin or stat card with no limit and no life condition", "none"});
    }
    CheckUniqueKeys(
        _Content.cards, [](const CardAsset& _Card) { return _Card.m_Card->m_SourceFile; }, _Errors);
}

/// Every scripted offer of the intro names a kind that exists: the board could not deal it otherwise.
void CheckIntroChoices(const std::filesystem::path& _Root, GameContent& _Content,
                       engine::ContentErrors& _Errors) {
    // Resolves each key against the loaded kinds, as its choice type asks, and reports those that
    // lead to no data. Ally units, new slots and bonus objects must all be loaded by now, or good
    // keys would be reported.
    const auto check = [&](const std::vector<TutoChoiceKey>& _Keys, const std::string& _Field) {
        for (std::size_t index = 0; index < _Keys.size(); ++index) {
            if (!HasChoiceData(ResolveTutoChoice(_Keys[index], TutoChoiceKindsOf(_Content)))) {
                _Errors.Add({_Root / "scenes" / "Game.json",
                             "/TutoManager/" + _Field + "/" + std::to_string(index) + "/m_Key",
                             ExpectedKindOf(_Keys[index].m_ChoiceType), "\"" + _Keys[index].m_Key + "\""});
            }
        }
    };
    check(_Content.gameScene.m_IntroFirstChoices, "m_IntroFirstChoices");
    check(_Content.gameScene.m_IntroSecondChoices, "m_IntroSecondChoices");
}

/// The intro teaches every item of its prepared boards: each board needs a line and a rule per item, and
/// every cell a rule names lies on the grid.
void CheckIntroLines(const std::filesystem::path& _Root, const GameSceneValues& _Scene,
                     engine::ContentErrors& _Errors) {
    // Must be the same path LoadGameContent reads the scene from: alreadyBad compares it with the
    // file of the errors recorded so far.
    const std::filesystem::path file = _Root / "scenes" / "Game.json";
    // A list that could not be read is reported already; its count says nothing more.
    const auto alreadyBad = [&](const std::string& _Pointer) {
        const std::string pointer = "/TutoManager/" + _Pointer;
        return std::any_of(_Errors.All().begin(), _Errors.All().end(),
                           [&](const engine::ContentError& _Error) {
                               // A prefix is enough, so an error deeper in a list, such as at
                               // ".../m_FirstBoardLines/2", also marks the whole list as bad.
                               return _Error.file == file && _Error.pointer.starts_with(pointer);
                           });
    };
    // Only a shortfall is an error: for a board of three items, two lines are reported, while
    // three or four pass.
    const auto checkCount = [&](std::size_t _Count, std::size_t _Items, const std::string& _Field) {
        if (_Count < _Items && !alreadyBad("m_Intro/" + _Field)) {
            _Errors.Add(
                {file, "/TutoManager/m_Intro/" + _Field,
                 "at least " + std::to_string(_Items) + " entries, one per item of the prepared board",
                 std::to_string(_Count) + " entries"});
        }
    };
    const TutoStep_Intro::Settings& intro = _Scene.m_Intro;
    // Lines and rules are matched to items by index, so each list is measured against the choices
    // of its own board.
    checkCount(intro.m_FirstBoardLines.size(), _Scene.m_IntroFirstChoices.size(), "m_FirstBoardLines");
    checkCount(intro.m_FirstBoardRules.size(), _Scene.m_IntroFirstChoices.size(), "m_FirstBoardRules");
    checkCount(intro.m_SecondBoardLines.size(), _Scene.m_IntroSecondChoices.size(), "m_SecondBoardLines");
    checkCount(intro.m_SecondBoardRules.size(), _Scene.m_IntroSecondChoices.size(), "m_SecondBoardRules");
    const glm::ivec2 size = _Scene.m_Grid.m_Size;
    // Cells count from zero, so a coordinate equal to the size is already outside: on a 5 x 4 grid
    // [4, 3] is the last cell and [5, 0] is reported.
    const auto checkCoords = [&](const std::vector<TutoStep_Intro::BoardRule>& _Rules,
                                 const std::string& _Field) {
        for (std::size_t index = 0; index < _Rules.size(); ++index) {
            const glm::ivec2 coords = _Rules[index].m_Coords;
            // Rules of other types do not use m_Coords here, so whatever it holds is ignored.
            if (_Rules[index].m_RuleType == TutoStep_Intro::RuleType::Coords &&
                (coords.x >= size.x || coords.y >= size.y)) {
                _Errors.Add(
                    {file, "/TutoManager/m_Intro/" + _Field + "/" + std::to_string(index) + "/m_Coords",
                     "a cell of the " + std::to_string(size.x) + " x " + std::to_string(size.y) + " grid",
                     "[" + std::to_string(coords.x) + ", " + std::to_string(coords.y) + "]"});
            }
        }
    };
    checkCoords(intro.m_FirstBoardRules, "m_FirstBoardRules");
    checkCoords(intro.m_SecondBoardRules, "m_SecondBoardRules");
    // A merge line needs an equal object on the grid already: an item of the same kind taught before it.
    std::vector<TutoChoiceKey> taught;
    // Walks a board in teaching order and adds each item to taught, which is captured by reference
    // and so carries over from the first board to the second. For items A, B, A a merge rule on
    // the third passes, because the first A is there; on the second it is reported.
    const auto checkMerges = [&](const std::vector<TutoChoiceKey>& _Items,
                                 const std::vector<TutoStep_Intro::BoardRule>& _Rules,
                                 const std::string& _Field) {
        // Stops at the shorter list: items without a rule have nothing to test here, and
        // checkCount looks after the missing rules.
        for (std::size_t index = 0; index < _Items.size() && index < _Rules.size(); ++index) {
            const TutoChoiceKey& item = _Items[index];
            // Both type and key must match, since keys of different types are looked up in
            // different folders.
            const bool hasEqual =
                std::any_of(taught.begin(), taught.end(), [&](const TutoChoiceKey& _Earlier) {
                    return _Earlier.m_ChoiceType == item.m_ChoiceType && _Earlier.m_Key == item.m_Key;
                });
            if (_Rules[index].m_RuleType == TutoStep_Intro::RuleType::Merge && !hasEqual) {
                _Errors.Add({file, "/TutoManager/m_Intro/" + _Field + "/" + std::to_string(index),
                             "a merge of an item whose kind an earlier line put on the grid",
                             "\"" + item.m_Key + "\", taught nowhere before"});
            }
            // Added only after its own test, or every item would count as its own equal and no
            // merge could fail.
            taught.push_back(item);
        }
    };
    // The first board has to go first: its items are what a merge on the second board may rely on.
    checkMerges(_Scene.m_IntroFirstChoices, intro.m_FirstBoardRules, "m_FirstBoardRules");
    checkMerges(_Scene.m_IntroSecondChoices, intro.m_SecondBoardRules, "m_SecondBoardRules");
    // The intro makes the player reroll once before any enemy is killed: its coins pay for it.
    if (_Scene.m_IntroILCBonus < Constants::c_RerollPriceBase && !alreadyBad("m_IntroILCBonus")) {
        // A bonus equal to the price passes. As with the lists, a value already reported as
        // unreadable is not reported again for being too low.
        _Errors.Add({file, "/TutoManager/m_IntroILCBonus",
                     "at least " + std::to_string(Constants::c_RerollPriceBase) +
                         " coins, the price of the intro's reroll",
                     std::to_string(_Scene.m_IntroILCBonus)});
    }
}

/// The chest show lands one card per unlocked kind on a place of its own; every kind can be unlocked.
void CheckChestPlaces(const GameContent& _Content, engine::ContentErrors& _Errors) {
    // A missing panel or list ends this check without an error, as there is nothing to count. The
    // test for end() comes first because the iterator may not be followed otherwise.
    const auto chest = _Content.ui.panels.find("ChestOpeningView");
    if (chest == _Content.ui.panels.end() || !chest->second.elementLists.contains("m_ShardableSlots")) {
        return;
    }
    const std::size_t places = chest->second.ElementList("m_ShardableSlots").size();
    // Spare places are fine; six places for seven kinds are reported.
    if (places < _Content.allyUnits.size()) {
        _Errors.Add({chest->second.file, "/m_ShardableSlots",
                     "a place for each of the " + std::to_string(_Content.allyUnits.size()) +
                         " ally unit kinds in AllyUnits",
                     std::to_string(places) + " places"});
    }
}

} // namespace

// The order of the steps matters: moving a load below a check that reads its list would make that
// check see an empty list. There is no early return, so _Content is filled as far as possible even
// when errors come back, and the caller has to look at the returned list.
engine::ContentErrors LoadGameContent(const std::filesystem::path& _Root, GameContent& _Content) {
    engine::ContentErrors errors;
    _Content.enviros = engine::LoadAll<EnviroData>(_Root, "Enviros", errors);
    _Content.enviroChunks = engine::LoadAll<EnviroChunkData>(_Root, "EnviroChunks", errors);
    _Content.skillTreeStats = engine::LoadAll<SkillTreeStatData>(_Root, "SkillTree/Stats", errors);
    LoadEnemyContent(_Root, _Content.enemies, errors);
    _Content.raftSlots = engine::LoadAll<RaftSlotData>(_Root, "RaftSlots", errors);
    _Content.props = engine::LoadAll<PropData>(_Root, "Props", errors);
    // LoadUiLayouts returns its errors instead of adding to a list it is given, so they are copied
    // over one by one.
    for (const engine::ContentError& error : LoadUiLayouts(_Root, GamePanels(), _Content.ui)) {
        errors.Add(error);
    }
    LoadCombatContent(_Root, _Content.combat, errors);
    _Content.gameScene = LoadSingle<GameSceneValues>(_Root / "scenes" / "Game.json", errors);
    // Reads the environments, their pieces and the scene's water piece, so it waits for all three
    // loads.
    CheckEnviros(_Root, _Content, errors);
    _Content.allyUnits = engine::LoadAll<AllyUnitData>(_Root, "AllyUnits", errors);
    // The file is passed as a function because each type keeps it elsewhere: an ally unit kind has
    // it in its grid object's data.
    CheckUniqueKeys(
        _Content.allyUnits, [](const AllyUnitData& _Kind) { return _Kind.m_GridObjectData.m_SourceFile; },
        errors);
    // The steps are read against the stats and the ally units, so both lists must be loaded first.
    _Content.skillTreeSteps = LoadSkillTreeSteps(_Root, _Content.skillTreeStats, _Content.allyUnits, errors);
    CheckStartUnits(_Root, _Content, errors);
    _Content.newSlots = engine::LoadAll<GridGPNewSlotData>(_Root, "Grid/NewSlots", errors);
    CheckUniqueKeys(
        _Content.newSlots, [](const GridGPNewSlotData& _Piece) { return _Piece.m_SourceFile; }, errors);
    _Content.objectBonuses = engine::LoadAll<ObjectBonusAsset>(_Root, "Grid/ObjectBonuses", errors);
    CheckUniqueKeys(
        _Content.objectBonuses, [](const ObjectBonusAsset& _Kind) { return _Kind.m_Data->m_SourceFile; },
        errors);
    // Has to wait for the ally units and the bonus objects.
    CheckBonusKeysApart(_Content, errors);
    _Content.cards = engine::LoadAll<CardAsset>(_Root, "Cards", errors);
    CheckCards(_Root, _Content, errors);
    CheckIntroChoices(_Root, _Content, errors);
    // Takes the list that already holds the errors from reading Game.json, because alreadyBad
    // searches it to avoid reporting one mistake twice.
    CheckIntroLines(_Root, _Content.gameScene, errors);
    // Compares the UI layouts with the ally units, so it follows both loads.
    CheckChestPlaces(_Content, errors);
    LoadSoundContent(_Root, _Content.sounds, errors);
    return errors;
}

// Bundles the three lists an intro choice can be resolved against; their order here must match
// TutoChoiceKinds.
TutoChoiceKinds TutoChoiceKindsOf(GameContent& _Content) {
    return {_Content.allyUnits, _Content.newSlots, _Content.objectBonuses};
}

// Needs a current engine context, and a change of context changes which instance is returned.
GameContent& Content() {
    return engine::CurrentContext().ClassWide<GameContent>();
}

namespace {

// Returns the first asset with exactly this name, or nullptr. The pointer leads into the vector,
// so it is good only while the vector is left unchanged.
template <class T>
const T* FindNamed(const std::vector<T>& _Assets, const std::string& _Name) {
    const auto found =
        std::find_if(_Assets.begin(), _Assets.end(), [&](const T& _Asset) { return _Asset.m_Name == _Name; });
    return found != _Assets.end() ? &*found : nullptr;
}

/// A unit plays states and sends triggers to its model's animator by name: every one must be there, or
/// the model stands still at that moment. Models without an animator play nothing and are not checked.
void CheckUnitPlaysOnModel(const GameContent& _Content, const std::string& _Unit, const std::string& _Model,
                           engine::ContentErrors& _Errors) {
    const CombatUnitTemplateData* unit = FindNamed(_Content.combat.units, _Unit);
    const UnitModelData* model = FindNamed(_Content.combat.models, _Model);
    // An unknown unit or model is passed over here, since there is nothing to compare. For ally
    // kinds, CheckContentTemplates reports names the registry does not hold in its last loop.
    if (unit == nullptr || model == nullptr || model->m_Animator == nullptr ||
        model->m_Animator->states.empty()) {
        return;
    }
    const engine::AnimatorController& animator = *model->m_Animator;
    // An empty name means the unit plays no such state, so it is skipped. The error goes to the
    // model's file, where the state would have to be added.
    for (const std::string& state : {unit->m_AttackStateName, unit->m_WaitStateName}) {
        if (!state.empty() && animator.FindState(state) == nullptr) {
            _Errors.Add({model->m_File, "/m_Animator/states", "a state \"" + state + "\" played by " + _Unit,
                         "none"});
        }
    }
    for (const std::string& trigger : {unit->m_WaitTrigger, unit->m_MoveTrigger, unit->m_DeathTrigger}) {
        // One transition on the trigger is enough, whichever states it joins; this does not follow
        // the path the animator takes.
        const bool known =
            std::any_of(animator.transitions.begin(), animator.transitions.end(),
                        [&](const engine::AnimatorTransition& _T) { return _T.trigger == trigger; });
        if (!trigger.empty() && !known) {
            _Errors.Add({model->m_File, "/m_Animator/transitions",
                         "a transition on \"" + trigger + "\" sent by " + _Unit, "none"});
        }
    }
}

} // namespace

// Stands apart from LoadGameContent because it also needs the template registry, which must hold
// its templates by the time this runs. It adds to _Errors and leaves the errors already there.
void CheckContentTemplates(const GameContent& _Content, const engine::TemplateRegistry& _Templates,
                           engine::ContentErrors& _Errors) {
    for (const AllyUnitData& kind : _Content.allyUnits) {
        CheckUnitPlaysOnModel(_Content, kind.m_UnitPrefab, kind.m_ModelPrefab, _Errors);
    }
    for (const EnemyUnitData& kind : _Content.enemies.units) {
        // An enemy kind can list several models, and its unit must fit each one. Kinds that share
        // a unit and a model repeat the same error.
        for (const std::string& model : kind.m_ModelPrefabs) {
            CheckUnitPlaysOnModel(_Content, kind.m_UnitPrefab, model, _Errors);
        }
    }
    for (const UnitModelData& model : _Content.combat.models) {
        // An empty name stands for no platform, and UnitModelData::Build skips it in the same way.
        if (!model.m_Platform.empty() && !_Templates.Contains(model.m_Platform)) {
            _Errors.Add({model.m_File, "/m_Platform", "the name of a plank template",
                         "\"" + model.m_Platform + "\""});
        }
    }
    for (const AllyUnitData& kind : _Content.allyUnits) {
        const std::filesystem::path& file = kind.m_GridObjectData.m_SourceFile;
        // The unit and the model are tested separately, so a kind with both names wrong gets two
        // errors, both against its own file.
        if (!_Templates.Contains(kind.m_UnitPrefab)) {
            _Errors.Add({file, "/m_UnitPrefab", "the name of an ally unit template",
                         "\"" + kind.m_UnitPrefab + "\""});
        }
        if (!_Templates.Contains(kind.m_ModelPrefab)) {
            _Errors.Add(
                {file, "/m_ModelPrefab", "the name of a model template", "\"" + kind.m_ModelPrefab + "\""});
        }
    }
}

} // namespace game
