#pragma once

#include <string>

namespace game {

/// One step of a tutorial, remembered in the save store once done. This first form only answers
/// whether it is done; playing steps comes with the tutorial work.
class TutoStep {
public:
    explicit TutoStep(std::string _SaveKey) : m_SaveKey(std::move(_SaveKey)) {}

    const std::string& GetSaveKey() const { return m_SaveKey; }
    /// Done when the store holds exactly 1 under "Tuto" + the step's save key.
    bool IsDone() const;

private:
    std::string m_SaveKey;
};

} // namespace game
