/*
 * Flies projectiles at target units frame by frame and checks when and where they hit, how they
 * turn and what becomes of them afterwards. Launch builds a CombatDamager_Bullet, hands it a
 * RecordingAttack and keeps that attack's position list in m_Hits, so hits can be read after the
 * bullet has destroyed itself. Tests hold bullets through engine::Ref and step until it turns
 * false. The last tests cover an archer's whole volley, a damager without flight and the reading
 * of flight segments from JSON.
 */
#include "AttackSceneFixture.h"

#include "engine/resources/JsonReader.h"
#include "game/combat/CombatUnit_AttackDistantBehaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>

namespace game {
namespace {

using Bullet = CombatDamager_Bullet;
using Part = CombatDamager_Bullet::AnimPart;

/// An attack that only remembers where it was played.
class RecordingAttack : public AttackData {
public:
    // The copy shares the position list through its shared_ptr, so a hit played by a clone is
    // still seen by the test.
    std::unique_ptr<AttackData> Clone() const override { return std::make_unique<RecordingAttack>(*this); }
    void PlayAttack(const glm::vec3& _FromPos) override { m_Positions->push_back(_FromPos); }

    // Shared ownership keeps the list alive after the damager that received the attack is gone.
    std::shared_ptr<std::vector<glm::vec3>> m_Positions = std::make_shared<std::vector<glm::vec3>>();
};

// Both ends of the range are equal, so a random pick within it gives a known duration.
Part StraightPart(Bullet::DurationMode _Mode, float _Duration) {
    Part part;
    part.m_DurationMode = _Mode;
    part.m_DurationRange = {_Duration, _Duration};
    part.m_RotMode = Bullet::RotationMode::NONE;
    return part;
}

/// Projectiles flown by hand at a target unit whose aim point is its position.
class DamagerTest : public AttackSceneTest {
protected:
    DamagerTest() {
        m_Engine.Context().templates.Register(
            "SlowBullet", [](engine::GameObject& _Root) -> engine::Component& {
                auto& bullet = _Root.AddComponent<Bullet>();
                // Five seconds in the air is far longer than the archer's half-second cooldown, so
                // several of these can be in flight together.
                bullet.SetAnimParts({StraightPart(Bullet::DurationMode::ABSOLUTE_DURATION, 5.f)});
                return bullet;
            });
        // Projectiles are launched during a frame, whose duration their first step uses.
        Step();
    }

    Bullet& Launch(const std::vector<Part>& _Parts, const glm::vec3& _From, CombatUnit& _Target,
                   bool _OverrideHitTime = false, const glm::quat& _Rotation = glm::identity<glm::quat>()) {
        engine::GameObject& object = Scene().CreateGameObject("Bullet");
        object.GetTransform().SetPosition(_From);
        object.GetTransform().SetRotation(_Rotation);
        Bullet& bullet = object.AddComponent<Bullet>();
        // Everything is set up before Play, because Play may already land a hit when a segment
        // asks for it at the start.
        bullet.SetOverrideHitTime(_OverrideHitTime);
        bullet.SetAnimParts(_Parts);
        bullet.onEnded.Join(
            engine::Callback<CombatDamager&>::Make(this, &c_EndKey, [this](CombatDamager&) { ++m_Ended; }));
        auto attack = std::make_unique<RecordingAttack>();
        // Taken before the attack is moved away below. Each launch replaces m_Hits with a new
        // list, while m_Ended goes on counting across launches.
        m_Hits = attack->m_Positions;
        bullet.Play(nullptr, &_Target, std::move(attack));
        return bullet;
    }

    // Only its address is used, as the key of the onEnded callbacks joined in this fixture.
    static constexpr char c_EndKey = 0;
    std::shared_ptr<std::vector<glm::vec3>> m_Hits;
    int m_Ended = 0;
};

TEST_F(DamagerTest, SegmentDurationsAndHeightsByMode) {
    const glm::vec3 a{0, 0, 0};
    const glm::vec3 b{0, 0, 10};
    EXPECT_FLOAT_EQ(Bullet::GetDuration(StraightPart(Bullet::DurationMode::DISTANCE_FACTOR, 0.05f), a, b),
                    0.5f);
    EXPECT_FLOAT_EQ(Bullet::GetDuration(StraightPart(Bullet::DurationMode::ABSOLUTE_DURATION, 0.3f), a, b),
                    0.3f);
    // A mode outside the enumeration gives 0.5 s whatever the range says: neither the 3 s of an
    // absolute duration nor the 30 s of a factor over 10 units.
    EXPECT_FLOAT_EQ(Bullet::GetDuration(StraightPart(static_cast<Bullet::DurationMode>(7), 3.f), a, b), 0.5f);

    Part arc = StraightPart(Bullet::DurationMode::ABSOLUTE_DURATION, 1.f);
    // Over a distance of 10 the factors 0.1 and 0.2 become heights 1 and 2, while the absolute
    // mode uses them unchanged. An unknown mode, or a segment without the height flag, gives a
    // flat flight.
    arc.m_StartHeightRange = {0.1f, 0.1f};
    arc.m_EndHeightRange = {0.2f, 0.2f};
    EXPECT_EQ(Bullet::GetHeightRange(arc, a, b), glm::vec2(0.f)); // no arc
    arc.m_HasHeight = true;
    arc.m_HeightMode = Bullet::HeightMode::DISTANCE_FACTOR;
    EXPECT_EQ(Bullet::GetHeightRange(arc, a, b), glm::vec2(1.f, 2.f));
    arc.m_HeightMode = Bullet::HeightMode::ABSOLUTE_HEIGHT;
    EXPECT_EQ(Bullet::GetHeightRange(arc, a, b), glm::vec2(0.1f, 0.2f));
    arc.m_HeightMode = static_cast<Bullet::HeightMode>(9);
    EXPECT_EQ(Bullet::GetHeightRange(arc, a, b), glm::vec2(0.f));
}

TEST_F(DamagerTest, OffsetsGoLeftOfTheFlightAndUp) {
    // Ranges with equal ends make the random offset predictable. The second call has equal start
    // and end points, where normalising the direction would divide by zero, so the side offset has
    // to drop out.
    Part part;
    part.m_RandomTargetXRange = {2.f, 2.f};
    part.m_RandomTargetYRange = {1.f, 1.f};
    // Flying along +z, the side axis is -x.
    EXPECT_EQ(Bullet::GetTargetOffset(part, {0, 0, 0}, {0, 0, 5}), glm::vec3(-2.f, 1.f, 0.f));
    // No direction: only the upward part remains.
    EXPECT_EQ(Bullet::GetTargetOffset(part, {1, 1, 1}, {1, 1, 1}), glm::vec3(0.f, 1.f, 0.f));
}

TEST_F(DamagerTest, AFlightOfTenAtPointZeroFiveLastsHalfASecondAndHitsJustShortOfItsTarget) {
    CombatUnit& target = AddUnit<CombatUnit>({0, 0, 10}, 1);
    const double start = Now();
    // A Ref turns false once the bullet is destroyed, where a plain reference would dangle.
    const engine::Ref<Bullet> bullet(
        Launch({StraightPart(Bullet::DurationMode::DISTANCE_FACTOR, 0.05f)}, {0, 0, 0}, target));
    ASSERT_TRUE(StepUntil([&] { return !bullet; }, 120));
    EXPECT_NEAR(Now() - start, 0.5, c_Frame + 1e-4);
    ASSERT_EQ(m_Hits->size(), 1u);
    // The last frame placed it by the curve at the time before that frame's advance.
    EXPECT_NEAR(m_Hits->front().z, 10.f * 29.f / 30.f, 10.f / 30.f + 1e-3f);
    EXPECT_LT(m_Hits->front().z, 10.f);
    EXPECT_EQ(m_Ended, 1);
}

TEST_F(DamagerTest, AHitOnStartLandsAtTheLaunchPointBeforeMoving) {
    CombatUnit& target = AddUnit<CombatUnit>({0, 0, 10}, 1);
    Part part = StraightPart(Bullet::DurationMode::ABSOLUTE_DURATION, 0.5f);
    part.m_HitOnStart = true;
    const engine::Ref<Bullet> bullet(Launch({part}, {1, 2, 3}, target, true));
    // No step has run since Launch, so the hit came from Play itself.
    ASSERT_EQ(m_Hits->size(), 1u);
    EXPECT_EQ(m_Hits->front(), glm::vec3(1, 2, 3));
    ASSERT_TRUE(StepUntil([&] { return !bullet; }, 120));
    EXPECT_EQ(m_Hits->size(), 1u); // not again at the end

    // With the hit time overridden and no segment flagged, nothing is ever hit.
    const engine::Ref<Bullet> silent(
        Launch({StraightPart(Bullet::DurationMode::ABSOLUTE_DURATION, 0.2f)}, {0, 0, 0}, target, true));
    ASSERT_TRUE(StepUntil([&] { return !silent; }, 120));
    // This is the second launch's own list; the single hit of the first bullet is not in it.
    EXPECT_TRUE(m_Hits->empty());
}

TEST_F(DamagerTest, FollowingTheDirectionNeedsMoreThanATenthOfMovementPerFrame) {
    CombatUnit& target = AddUnit<CombatUnit>({6, 0, 0}, 1);
    // Turns forward from +z to +x. A bullet that simply kept its launch rotation would therefore
    // fail the slow case, which expects the identity.
    const glm::quat turned = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    struct Case {
        float seconds; // over 6 units: 0.09 or 0.2 per frame
        bool smooth;
        bool facesTarget;
    };
    // Dividing 6 units by the step wanted per frame and by 60 frames gives the duration: about
    // 1.11 s for 0.09 and 0.5 s for 0.2, one on each side of the 0.1 limit.
    for (const Case entry : {Case{6.f / 0.09f / 60.f, false, false}, Case{6.f / 0.2f / 60.f, false, true}}) {
        Part part = StraightPart(Bullet::DurationMode::ABSOLUTE_DURATION, entry.seconds);
        part.m_RotMode = Bullet::RotationMode::FOLLOW_DIR;
        Bullet& bullet = Launch({part}, {0, 0, 0}, target, false, turned);
        Step(); // the launch step does not move yet; this one does
        const glm::vec3 forward = bullet.GetTransform().Forward();
        if (entry.facesTarget) {
            EXPECT_NEAR(forward.x, 1.f, 1e-4f);
        } else {
            EXPECT_NEAR(forward.z, 1.f, 1e-4f); // the identity rotation
        }
        Scene().Destroy(bullet.GetGameObject());
    }
    // Smoothing blends towards the identity instead of jumping to it.
    Part smooth = StraightPart(Bullet::DurationMode::ABSOLUTE_DURATION, 10.f);
    smooth.m_RotMode = Bullet::RotationMode::FOLLOW_DIR;
    smooth.m_HasDirLerpFactor = true;
    // The factor is multiplied by the frame time: 6 / 60 = 0.1. One blend takes 90 degrees down to
    // 81, and it happens within Launch, as no step follows.
    smooth.m_DirLerpFactor = 6.f; // a tenth of the way in one frame
    Bullet& bullet = Launch({smooth}, {0, 0, 0}, target, false, turned);
    const float angle = glm::degrees(glm::angle(bullet.GetTransform().GetRotation()));
    EXPECT_NEAR(angle, 81.f, 0.5f);
}

TEST_F(DamagerTest, SpinAndFixedAnglesFollowTheirCurves) {
    CombatUnit& target = AddUnit<CombatUnit>({0, 0, 100}, 1);
    Part spin = StraightPart(Bullet::DurationMode::ABSOLUTE_DURATION, 2.f);
    spin.m_RotMode = Bullet::RotationMode::SELF_ROT;
    spin.m_StartRotSpeed = 360.f;
    spin.m_EndRotSpeed = 360.f;
    Bullet& spinning = Launch({spin}, {0, 0, 0}, target);
    // The launch counts as the first frame, so 29 more make half a second, and 360 degrees per
    // second give 180.
    Step(29); // 30 frames of 360 degrees per second
    EXPECT_NEAR(spinning.GetAngle(), 180.f, 0.01f);

    Part tilt = StraightPart(Bullet::DurationMode::ABSOLUTE_DURATION, 1.f);
    tilt.m_RotMode = Bullet::RotationMode::FROM_TO_ANGLE;
    // In this mode the two speed fields are read as angles in degrees, so halfway between 0 and 90
    // is 45.
    tilt.m_StartRotSpeed = 0.f;
    tilt.m_EndRotSpeed = 90.f;
    Bullet& tilted = Launch({tilt}, {0, 0, 0}, target);
    Step(29); // t = 0.5 on a linear curve
    const glm::quat rotation = tilted.GetTransform().GetRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.f, 0.01f);
    // The sign is dropped because the same rotation can be written with the opposite axis and
    // angle.
    EXPECT_NEAR(std::abs(glm::axis(rotation).x), 1.f, 1e-4f);
}

TEST_F(DamagerTest, AProjectileWhoseTargetDiedHitsWhereTheTargetWasLastSeen) {
    CombatUnit& target = AddUnit<CombatUnit>({0, 0, 10}, 1);
    const engine::Ref<Bullet> bullet(
        Launch({StraightPart(Bullet::DurationMode::ABSOLUTE_DURATION, 0.5f)}, {0, 0, 0}, target));
    Step(5);
    target.GetTransform().SetPosition({0, 0, 20});
    // The bullet needs one frame to see the target at 20 before it dies; that becomes its last
    // known position.
    Step();
    target.TakeDamage(nullptr, 1000.f, false);
    target.GetTransform().SetPosition({0, 0, 40}); // no longer followed
    ASSERT_TRUE(StepUntil([&] { return !bullet; }, 120));
    ASSERT_EQ(m_Hits->size(), 1u);
    // These bounds separate the three places: a hit aimed at the first position would fall short
    // of 10, and one still following the target would land well beyond 20.
    EXPECT_GT(m_Hits->front().z, 15.f);
    EXPECT_LT(m_Hits->front().z, 20.f);
}

TEST_F(DamagerTest, TheEndOfAWaveRemovesEveryProjectileInFlightWithoutDamage) {
    GameManager& gameManager = AddGameManager();
    CombatUnit& enemy = AddUnit<CombatUnit>({0, 0, 3}, 1, 1000.f);
    CombatUnit_Ally& archer = SpawnArcher(
        {0, 0, 0},
        {{Stats::c_TotalLife, 100}, {Stats::c_Cooldown, 0.5f}, {Stats::c_Range, 5}, {Stats::c_Damage, 10}});
    // Set before any step, so that the first shot already uses the slow bullet. Three shots at a
    // cooldown of 0.5 s are then in the air long before the first could land after 5 s.
    archer.GetModel()->SetDamagerPrefab("SlowBullet");
    auto* attack = dynamic_cast<CombatUnit_AttackDistantBehaviour*>(archer.GetAttack());
    ASSERT_NE(attack, nullptr);
    ASSERT_TRUE(StepUntil([&] { return attack->GetDamagers().size() == 3; }, 600));
    EXPECT_EQ(BulletCount(), 3);

    gameManager.onWaveFinished.Raise();
    Step();
    EXPECT_EQ(BulletCount(), 0);
    // The full 1000 shows that the bullets were removed without playing their attacks.
    EXPECT_EQ(Life(enemy), 1000.f);
    // The sender's list holds three destroyed entries now; it goes on sending.
    for (const engine::Ref<CombatDamager>& damager : attack->GetDamagers()) {
        EXPECT_FALSE(damager);
    }
    // The archer must be able to shoot again although its list still holds the emptied entries;
    // 120 frames leave ample time for one cooldown.
    ASSERT_TRUE(StepUntil([&] { return BulletCount() == 1; }, 120));
}

TEST_F(DamagerTest, APlainDamagerHitsAtItsClipsImpactAndEndsWithItsClip) {
    CombatUnit& target = AddUnit<CombatUnit>({0, 0, 1}, 1);
    engine::GameObject& object = Scene().CreateGameObject("Melee");
    CombatDamager& damager = object.AddComponent<CombatDamager>();
    // The impact comes at 0.1 s and the clip lasts 0.3 s. Five frames are about 0.083 s and seven
    // about 0.117 s, which keeps the checks clear of the exact moment of impact.
    damager.SetClip({0.1f, 0.3f});
    damager.onEnded.Join(
        engine::Callback<CombatDamager&>::Make(this, &c_EndKey, [this](CombatDamager&) { ++m_Ended; }));
    auto attack = std::make_unique<RecordingAttack>();
    const auto hits = attack->m_Positions;
    damager.Play(nullptr, &target, std::move(attack));
    const engine::Ref<CombatDamager> handle(damager);
    Step(5);
    EXPECT_TRUE(hits->empty());
    Step(2);
    EXPECT_EQ(hits->size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 30));
    EXPECT_EQ(m_Ended, 1);
}

} // namespace
} // namespace game

namespace game {
namespace {

/// A flight segment's modes are written by name or by their place in the list; the last place is the last
/// name, and one past it is refused with every name in the message.
TEST(BulletModeNames, ReadByNameOrNumberAndRefusedWithTheNamesListed) {
    struct Case {
        const char* json;
        CombatDamager_Bullet::RotationMode rotation;
        const char* problem; // empty when the part reads cleanly
    };
    using Rotation = CombatDamager_Bullet::RotationMode;
    // Numbers count from 0 in the listed order, so 3 is the last name and 4 is refused. A refused
    // mode leaves FOLLOW_DIR in the part. Each case gives a duration range, so that the single
    // error can only concern the rotation mode.
    const Case cases[] = {
        {R"({"m_DurationRange": [1, 1], "m_RotMode": "SELF_ROT"})", Rotation::SELF_ROT, ""},
        {R"({"m_DurationRange": [1, 1], "m_RotMode": 0})", Rotation::FOLLOW_DIR, ""},
        {R"({"m_DurationRange": [1, 1], "m_RotMode": 3})", Rotation::FROM_TO_ANGLE, ""},
        {R"({"m_DurationRange": [1, 1], "m_RotMode": 4})", Rotation::FOLLOW_DIR,
         "one of FOLLOW_DIR, SELF_ROT, NONE, FROM_TO_ANGLE (or its number)"},
        {R"({"m_DurationRange": [1, 1], "m_RotMode": "SPIN"})", Rotation::FOLLOW_DIR,
         "one of FOLLOW_DIR, SELF_ROT, NONE, FROM_TO_ANGLE (or its number)"},
    };
    for (const Case& entry : cases) {
        engine::ContentErrors errors;
        const nlohmann::json json = nlohmann::json::parse(entry.json);
        // Problems are gathered in errors and a part is still returned, which is why the mode is
        // checked for refused input too.
        const CombatDamager_Bullet::AnimPart part =
            CombatDamager_Bullet::AnimPart::Read(engine::JsonReader(json, "Bullet.json", errors, "Bullet"));
        EXPECT_EQ(part.m_RotMode, entry.rotation) << entry.json;
        if (*entry.problem == '\0') {
            EXPECT_TRUE(errors.Empty()) << entry.json << errors.Describe();
        } else {
            // Asserted rather than expected, because the next lines index the first error.
            ASSERT_EQ(errors.All().size(), 1u) << entry.json << errors.Describe();
            EXPECT_EQ(errors.All()[0].pointer, "/m_RotMode");
            EXPECT_THAT(errors.All()[0].expected, testing::HasSubstr(entry.problem));
        }
    }
}

} // namespace
} // namespace game
