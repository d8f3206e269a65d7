/*
 * Loads enemy kinds, wave layouts and levels, then turns the names that link them into pointers:
 * spots point at kinds, and level groups point at layouts. Those pointers lead into the vectors of
 * the same EnemyContent, so the vectors must not grow or be replaced after resolving. Problems are
 * added to the error list and the work goes on. Template names are checked by a separate call,
 * because it needs a filled registry.
 */
#include "game/enemies/EnemyContent.h"

#include "engine/resources/ContentFolder.h"
#include "engine/templates/TemplateRegistry.h"

#include <algorithm>

namespace game {

namespace {

/// The highest chapter bound a level may name (the readers keep bounds below it).
constexpr int c_LastCheckedChapter = 1000000;

// Returns a pointer into the vector itself, or null when no name matches. If two assets share a
// name, the first one wins.
template <class T>
const T* FindByName(const std::vector<T>& _Assets, const std::string& _Name) {
    const auto found =
        std::find_if(_Assets.begin(), _Assets.end(), [&](const T& _Asset) { return _Asset.m_Name == _Name; });
    return found != _Assets.end() ? &*found : nullptr;
}

// Rebuilds the path of an asset's file from its name, so that an error found after loading can
// still point at the file.
std::filesystem::path AssetFile(const std::filesystem::path& _Root, const char* _Folder,
                                const std::string& _Name) {
    return _Root / _Folder / (_Name + ".json");
}

void ResolveLayouts(const std::filesystem::path& _Root, EnemyContent& _Content,
                    engine::ContentErrors& _Errors) {
    for (EnemyLayoutData& layout : _Content.layouts) {
        for (size_t index = 0; index < layout.m_EnemySpots.size(); ++index) {
            EnemyLayoutData::EnemySpot& spot = layout.m_EnemySpots[index];
            spot.m_EnemyData = FindByName(_Content.units, spot.m_EnemyName);
            // An unknown kind leaves the pointer null and the loop goes on, so one run lists every
            // bad spot. The third spot is reported as "/m_EnemySpots/2/m_EnemyData".
            if (spot.m_EnemyData == nullptr) {
                _Errors.Add({AssetFile(_Root, "EnemyLayouts", layout.m_Name),
                             "/m_EnemySpots/" + std::to_string(index) + "/m_EnemyData",
                             "the name of an enemy kind in EnemyUnits", "\"" + spot.m_EnemyName + "\""});
            }
        }
    }
}

void ResolveLevels(const std::filesystem::path& _Root, EnemyContent& _Content,
                   engine::ContentErrors& _Errors) {
    for (EnemyLevelData& level : _Content.levels) {
        for (size_t wave = 0; wave < level.m_LayoutGroups.size(); ++wave) {
            EnemyLevelData::LayoutGroup& group = level.m_LayoutGroups[wave];
            // Emptied first so that resolving again does not add the layouts twice.
            group.m_Layouts.clear();
            for (size_t index = 0; index < group.m_LayoutNames.size(); ++index) {
                const EnemyLayoutData* layout = FindByName(_Content.layouts, group.m_LayoutNames[index]);
                if (layout == nullptr) {
                    _Errors.Add(
                        {AssetFile(_Root, "EnemyLevels", level.m_Name),
                         "/m_LayoutGroups/" + std::to_string(wave) + "/m_Layouts/" + std::to_string(index),
                         "the name of a layout in EnemyLayouts", "\"" + group.m_LayoutNames[index] + "\""});
                    // An unknown layout is left out instead of stored as null, so m_Layouts can be
                    // shorter than m_LayoutNames and their indexes need not match.
                    continue;
                }
                group.m_Layouts.push_back(layout);
            }
        }
    }
}

/// Every chapter needs a level. Past the highest authored bound eligibility no longer changes, so the
/// chapters up to one beyond it stand for all the others.
void CheckEveryChapterHasALevel(const std::filesystem::path& _Root, const EnemyContent& _Content,
                                engine::ContentErrors& _Errors) {
    // Bounds are read as chapter indexes up to a million, so the loop and the + 1 stay within an int.
    int lastBound = 0;
    for (const EnemyLevelData& level : _Content.levels) {
        lastBound = std::max({lastBound, level.m_MinChapterIndex, level.m_MaxChapterIndex});
    }
    lastBound = std::min(lastBound, c_LastCheckedChapter);
    // With a highest bound of 12 this tests chapters 0 to 13, and 13 answers for all later ones.
    // With no levels at all, chapter 0 already fails.
    for (int chapter = 0; chapter <= lastBound + 1; ++chapter) {
        const bool covered =
            std::any_of(_Content.levels.begin(), _Content.levels.end(),
                        [chapter](const EnemyLevelData& _Level) { return _Level.IsElligible(chapter); });
        if (!covered) {
            _Errors.Add({_Root / "EnemyLevels", "", "a level for chapter index " + std::to_string(chapter),
                         "no eligible level"});
            // Only the first uncovered chapter is reported; a gap in the levels could otherwise
            // add an error for each chapter in it.
            return;
        }
    }
}

} // namespace

void LoadEnemyContent(const std::filesystem::path& _Root, EnemyContent& _Content,
                      engine::ContentErrors& _Errors) {
    _Content.units = engine::LoadAll<EnemyUnitData>(_Root, "EnemyUnits", _Errors);
    _Content.layouts = engine::LoadAll<EnemyLayoutData>(_Root, "EnemyLayouts", _Errors);
    _Content.levels = engine::LoadAll<EnemyLevelData>(_Root, "EnemyLevels", _Errors);
    // All three vectors are complete before this point, because assigning one later would leave
    // the pointers into it dangling. The two resolving steps may swap places, since levels point
    // at layout objects that are only changed in place.
    ResolveLayouts(_Root, _Content, _Errors);
    ResolveLevels(_Root, _Content, _Errors);
    CheckEveryChapterHasALevel(_Root, _Content, _Errors);
}

void CheckEnemyTemplates(const std::filesystem::path& _Root, const EnemyContent& _Content,
                         const engine::TemplateRegistry& _Templates, engine::ContentErrors& _Errors) {
    for (const EnemyUnitData& kind : _Content.units) {
        const std::filesystem::path file = AssetFile(_Root, "EnemyUnits", kind.m_Name);
        if (!_Templates.Contains(kind.m_UnitPrefab)) {
            _Errors.Add({file, "/m_UnitPrefab", "the name of an enemy unit template",
                         "\"" + kind.m_UnitPrefab + "\""});
        }
        // Each model is checked by itself, so one kind can add several errors; a kind with no
        // models adds none here.
        for (size_t index = 0; index < kind.m_ModelPrefabs.size(); ++index) {
            if (!_Templates.Contains(kind.m_ModelPrefabs[index])) {
                _Errors.Add({file, "/m_ModelPrefabs/" + std::to_string(index), "the name of a model template",
                             "\"" + kind.m_ModelPrefabs[index] + "\""});
            }
        }
    }
}

} // namespace game
