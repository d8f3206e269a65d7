/*
 * Turns a JSON list of shapes into a model, and a model into scene objects. Reading fills the
 * parts, checks their parent names and resolves those names to indices; Build walks the parts in
 * list order and hangs each new object under a transform it has already made. Both halves depend
 * on a parent standing before its children in the list.
 */
#include "engine/render/MeshModel.h"
#include "engine/resources/CommonRanges.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <array>
#include <glm/gtc/quaternion.hpp>
#include <span>

namespace engine {

// The rightmost factor acts on a vector first, so about fixed axes a point is rolled, then
// pitched, then yawed. With (90, 90, 0) the pitch takes +z to -y, and the yaw about y leaves it
// there. Swapping factors changes the pose of any part that turns about more than one axis.
glm::quat RotationFromDegrees(const glm::vec3& _Degrees) {
    const glm::vec3 radians = glm::radians(_Degrees);
    const glm::quat yaw = glm::angleAxis(radians.y, glm::vec3(0.f, 1.f, 0.f));
    const glm::quat pitch = glm::angleAxis(radians.x, glm::vec3(1.f, 0.f, 0.f));
    const glm::quat roll = glm::angleAxis(radians.z, glm::vec3(0.f, 0.f, 1.f));
    return yaw * pitch * roll;
}

MeshPart MeshPart::Read(const JsonReader& _Reader) {
    MeshPart part;
    part.name = _Reader.Optional<std::string>("name", "");
    part.parent = _Reader.Optional<std::string>("parent", "");
    part.position = _Reader.Optional<glm::vec3>("position", glm::vec3(0.f), ranges::c_Position);
    part.rotation = _Reader.Optional<glm::vec3>("rotation", glm::vec3(0.f), ranges::c_Angle);
    const std::string shape = _Reader.Required<std::string>("shape");
    // An empty name fails nothing here and leaves the shape a box; any other unknown name is
    // reported with the list of valid ones.
    if (const std::optional<MeshShape> known = MeshShapeFromName(shape)) {
        part.shape = *known;
    } else if (!shape.empty()) {
        _Reader.Child("shape").Fail(OneOf(c_MeshShapes));
    }
    part.color = _Reader.Optional<glm::vec4>("color", glm::vec4(1.f), ranges::c_Colour);
    part.size = _Reader.Optional<glm::vec3>("size", glm::vec3(1.f), ranges::c_Size);
    // A round shape needs at least three sides; each side is a few triangles more to draw.
    part.sides = _Reader.Optional<int>("sides", 8, ContentRange<int>{3, 64});
    // Build applies only this quaternion and never looks at the degrees, so a part filled in by
    // code has to set it as well.
    part.localRotation = RotationFromDegrees(part.rotation);
    return part;
}

MeshModel MeshModel::Read(const JsonReader& _Reader) {
    MeshModel model;
    model.parts = _Reader.As<std::vector<MeshPart>>();
    for (size_t index = 0; index < model.parts.size(); ++index) {
        const std::string& parent = model.parts[index].parent;
        const auto earlier = model.parts.begin() + static_cast<std::ptrdiff_t>(index);
        // The search stops before the part itself, so a part naming itself or a later part is
        // reported too. This also rules out cycles.
        if (!parent.empty() && std::none_of(model.parts.begin(), earlier,
                                            [&](const MeshPart& _Part) { return _Part.name == parent; })) {
            _Reader.Element(index).Child("parent").Fail("the name of an earlier part");
        }
    }
    // The links are a snapshot taken here: adding, removing, reordering or renaming parts
    // afterwards does not update them.
    model.m_Links = LinksOf(model.parts);
    return model;
}

MeshModel::Links MeshModel::LinksOf(const std::vector<MeshPart>& _Parts) {
    Links links;
    links.parentOf.assign(_Parts.size(), c_OnRoot);
    links.childCounts.assign(_Parts.size(), 0);
    for (std::size_t index = 0; index < _Parts.size(); ++index) {
        const std::string& parent = _Parts[index].parent;
        for (std::size_t earlier = 0; earlier < index && !parent.empty(); ++earlier) {
            // There is no break, so a later match overwrites an earlier one. For parts a, a and b
            // under a, b gets parent 1, the child counts are 0, 1, 0 and the root count is 2.
            if (_Parts[earlier].name == parent) {
                links.parentOf[index] = earlier;
            }
        }
        // A name that matched nothing ends up here too and counts as a child of the root.
        if (links.parentOf[index] == c_OnRoot) {
            ++links.rootChildCount;
        } else {
            ++links.childCounts[links.parentOf[index]];
        }
    }
    return links;
}

std::size_t MeshModel::RootPartCount() const {
    return m_Links ? m_Links->rootChildCount : LinksOf(parts).rootChildCount;
}

void MeshModel::Build(GameObject& _Root) const {
    std::optional<Links> workedOut;
    // The reference points either at the stored links or into workedOut, which is declared outside
    // the expression so that it lives through the loop.
    const Links& links = m_Links ? *m_Links : workedOut.emplace(LinksOf(parts));
    Transform& root = _Root.GetTransform();
    // The root may already have children, so their number is added to that of the new ones.
    root.ReserveChildren(root.GetChildren().size() + links.rootChildCount);
    // Each part's transform, for the parts that hang under it.
    std::array<Transform*, c_ShortModel> shortList;
    std::vector<Transform*> longList;
    std::span<Transform*> made(shortList);
    // Up to 32 parts need no heap list; from 33 on the span is moved to the vector.
    if (parts.size() > shortList.size()) {
        longList.resize(parts.size());
        made = longList;
    }
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const MeshPart& part = parts[index];
        const std::size_t parentIndex = links.parentOf[index];
        // The short list starts uninitialised. Reading it is sound because a parent's index is
        // always below the current one, so its entry was written in an earlier pass.
        Transform& parent = parentIndex == c_OnRoot ? root : *made[parentIndex];
        GameObject& object =
            _Root.GetScene().CreateGameObject(part.name.empty() ? "Part" : part.name, &parent);
        object.GetTransform().ReserveChildren(links.childCounts[index]);
        object.GetTransform().SetLocalPosition(part.position);
        object.GetTransform().SetLocalRotation(part.localRotation);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetShape(part.shape);
        renderer.SetColor(part.color);
        renderer.SetSize(part.size);
        renderer.SetSides(part.sides);
        made[index] = &object.GetTransform();
    }
}

} // namespace engine
