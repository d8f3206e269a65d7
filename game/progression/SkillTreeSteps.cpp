/*
 * Turns the step file into two lists of step objects. Each entry passes from ReadStepList to
 * ReadStep, which picks a reader by "m_Type"; that reader looks up the named stat or kind and
 * returns a step, or null when it cannot make one. Problems are recorded through the JsonReader
 * and null steps are skipped, so reading goes on after a bad entry and one load can report
 * several.
 */
#include "game/progression/SkillTreeSteps.h"

#include "engine/resources/ContentFolder.h"
#include "engine/resources/JsonReader.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/SkillTreeStatData.h"
#include "game/progression/SkillTreeStepData_StatUp.h"
#include "game/progression/SkillTreeStepData_UnlockAllyUnit.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr const char* c_StepsFile = "SkillTree/Steps.json";

/// What a step file can use: the stats and kinds its keys name.
struct StepSources {
    const std::vector<SkillTreeStatData>& stats;
    std::vector<AllyUnitData>& allyUnits;
};

std::shared_ptr<const SkillTreeStepData> ReadStatUp(const engine::JsonReader& _Step,
                                                    const StepSources& _Sources) {
    const std::string key = _Step.Required<std::string>("m_StatData");
    const float offset = _Step.Required<float>("m_PercentOffset");
    const auto stat = std::find_if(_Sources.stats.begin(), _Sources.stats.end(),
                                   [&](const SkillTreeStatData& _Stat) { return _Stat.m_Key == key; });
    // An unknown key is reported only when the field is present; an absent one falls through to
    // the null return further down.
    if (_Step.Has("m_StatData") && stat == _Sources.stats.end()) {
        _Step.Child("m_StatData").Fail("the key of a stat in SkillTree/Stats");
        return nullptr;
    }
    // Written as a negated "<=" so that NaN, which fails every comparison, is refused as well. 100
    // and -100 pass, 100.5 does not.
    if (_Step.Has("m_PercentOffset") && !(std::abs(offset) <= SkillTreeStepData_StatUp::c_MaxPercentOffset)) {
        _Step.Child("m_PercentOffset").Fail("a share from -100 to 100 (0.05 is +5 %)");
        return nullptr;
    }
    // Reached with no match when "m_StatData" is absent. Without this return the line below would
    // dereference end().
    if (stat == _Sources.stats.end()) {
        return nullptr;
    }
    // The step keeps the address of this element, so the vector of stats must not grow, shrink or
    // be reordered while steps are in use.
    return std::make_shared<SkillTreeStepData_StatUp>(*stat, offset);
}

std::shared_ptr<const SkillTreeStepData> ReadUnlockAllyUnit(const engine::JsonReader& _Step,
                                                            const StepSources& _Sources) {
    const std::string key = _Step.Required<std::string>("m_AllyUnit");
    const auto kind = std::find_if(_Sources.allyUnits.begin(), _Sources.allyUnits.end(),
                                   [&](const AllyUnitData& _Kind) { return _Kind.m_Key == key; });
    if (kind == _Sources.allyUnits.end()) {
        if (_Step.Has("m_AllyUnit")) {
            _Step.Child("m_AllyUnit").Fail("the key of an ally unit kind in AllyUnits");
        }
        return nullptr;
    }
    // The step stores a pointer to the element itself, as unlocking needs a mutable kind; the
    // vector of kinds must stay as it is too.
    return std::make_shared<SkillTreeStepData_UnlockAllyUnit>(*kind);
}

/// The kinds of step a file may name in "m_Type", with what reads each.
struct StepKind {
    const char* type;
    std::shared_ptr<const SkillTreeStepData> (*read)(const engine::JsonReader&, const StepSources&);
};

// A new kind of step needs a row here and its name in the error text of ReadStep, which is written
// out by hand.
constexpr StepKind c_StepKinds[] = {
    {"StatUp", ReadStatUp},
    {"UnlockAllyUnit", ReadUnlockAllyUnit},
};

std::shared_ptr<const SkillTreeStepData> ReadStep(const engine::JsonReader& _Step,
                                                  const StepSources& _Sources) {
    const std::string type = _Step.Required<std::string>("m_Type");
    for (const StepKind& kind : c_StepKinds) {
        if (type == kind.type) {
            return kind.read(_Step, _Sources);
        }
    }
    if (_Step.Has("m_Type")) {
        _Step.Child("m_Type").Fail("\"StatUp\" or \"UnlockAllyUnit\"");
    }
    return nullptr;
}

SkillTreeSteps::StepList ReadStepList(const engine::JsonReader& _Reader, const char* _Field,
                                      const StepSources& _Sources) {
    SkillTreeSteps::StepList steps;
    _Reader.ForEach(_Field, [&](const engine::JsonReader& _Step) {
        if (std::shared_ptr<const SkillTreeStepData> step = ReadStep(_Step, _Sources)) {
            // The order of the file is kept, but a refused step leaves no gap: if the second of
            // three fails, the third moves to index 1.
            steps.push_back(std::move(step));
        }
    });
    return steps;
}

} // namespace

SkillTreeSteps LoadSkillTreeSteps(const std::filesystem::path& _Root,
                                  const std::vector<SkillTreeStatData>& _Stats,
                                  std::vector<AllyUnitData>& _AllyUnits, engine::ContentErrors& _Errors) {
    SkillTreeSteps steps;
    const std::filesystem::path file = _Root / c_StepsFile;
    const std::optional<nlohmann::json> json = engine::ParseJsonFile(file, _Errors);
    // A file that cannot be parsed gives two empty lists.
    if (!json) {
        return steps;
    }
    const engine::JsonReader reader(*json, file, _Errors, file.stem().string());
    const StepSources sources{_Stats, _AllyUnits};
    steps.m_BaseSteps = ReadStepList(reader, "m_BaseSteps", sources);
    steps.m_LoopSteps = ReadStepList(reader, "m_LoopSteps", sources);
    // The line of steps never ends: once the first steps are bought the loop repeats forever.
    if (reader.Has("m_LoopSteps") && reader.Child("m_LoopSteps").Size() == 0) {
        // The size is that of the list in the file, not of m_LoopSteps: two loop steps that were
        // both refused are not also reported as an empty list.
        reader.Child("m_LoopSteps").Fail("at least one step");
    }
    return steps;
}

} // namespace game
