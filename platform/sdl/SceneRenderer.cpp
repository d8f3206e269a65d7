/*
 * Draws a scene with OpenGL through each usable camera in turn. For one camera, meshes and
 * particles are first turned into world-space vertices in two batches, opaque and see-through. The
 * opaque batch and the water are then drawn writing depth, and the see-through batch, the sprites
 * and the trails are blended over them, tested against that depth but not adding to it. Meshes and
 * water tiles wholly outside the view are skipped, and those that may need clipping get draw calls
 * of their own. The batches and the vertex list are reused, so each pass must fill and draw them
 * before the next one starts.
 */
#include "platform/sdl/SceneRenderer.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/ui/Rect.h"
#include "platform/sdl/InterfaceShapes.h"
#include "platform/sdl/MeshBuilder.h"
#include "platform/sdl/Shaders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

/// Cells per side of the water grid: enough for a smooth swell (about five cells to the shorter of its
/// two waves on the stream's chunks), few enough for software rendering, where every corner and
/// triangle of the sea costs time in every frame.
constexpr int c_WaterCells = 48;
/// Cells per side of a water tile, the part of the grid that is drawn or left out as a whole.
constexpr int c_WaterTileCells = 6;
// 48 cells in tiles of 6 give 8 tiles a side, 64 in all.
constexpr int c_WaterTiles = c_WaterCells / c_WaterTileCells;
// With a remainder the tile count would round down, and the tile loop would stop short of the
// grid's last cells.
static_assert(c_WaterCells % c_WaterTileCells == 0);
/// How far beyond the viewport, in viewport widths, a triangle may reach before it has to be cut.
/// Within the view's own width and height a triangle needs no cutting, whatever guard band the driver has.
constexpr float c_GuardBand = 1.f;
/// The light used when a scene has no sun.
const glm::vec3 c_DefaultLightDirection = glm::normalize(glm::vec3(0.3f, -1.f, 0.5f));

template <class T>
bool IsDrawn(const T& _Component, unsigned _CullingMask) {
    return _Component.IsActiveAndEnabled() &&
           CameraDrawsLayer(_CullingMask, _Component.GetGameObject().GetLayer());
}

// The corners must go round the quad in order, since it is split along the diagonal from _A to _C.
// The direction of travel is free because face culling is off.
void AddQuad(std::vector<ColoredVertex>& _Out, const ColoredVertex& _A, const ColoredVertex& _B,
             const ColoredVertex& _C, const ColoredVertex& _D) {
    _Out.insert(_Out.end(), {_A, _B, _C, _A, _C, _D});
}

/// The cameras that draw this frame, in ascending depth (creation order among equals).
std::vector<const engine::Camera*> CamerasInDrawOrder(const engine::Scene& _Scene) {
    std::vector<const engine::Camera*> cameras;
    for (const engine::Camera* camera : _Scene.FindObjectsOfType<engine::Camera>()) {
        // A camera whose lens has a problem is left out here, before any matrix is made from that
        // lens.
        if (camera->IsEnabled() && !engine::DescribeLensProblem(camera->Lens())) {
            cameras.push_back(camera);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const engine::Camera* _A, const engine::Camera* _B) {
        return _A->GetDepth() < _B->GetDepth();
    });
    return cameras;
}

/// The eight corners of the box from _Low to _High in clip space.
std::array<glm::vec4, 8> CornersInClipSpace(const glm::mat4& _ClipFromLocal, const glm::vec3& _Low,
                                            const glm::vec3& _High) {
    std::array<glm::vec4, 8> corners;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        // The three low bits of the index pick low or high for x, y and z: index 5 is binary 101,
        // so high x, low y, high z.
        const glm::vec3 corner((index & 1u) != 0 ? _High.x : _Low.x, (index & 2u) != 0 ? _High.y : _Low.y,
                               (index & 4u) != 0 ? _High.z : _Low.z);
        corners[index] = _ClipFromLocal * glm::vec4(corner, 1.f);
    }
    return corners;
}

/// A sprite's shape (see InterfaceShapes.h) in its object's x-y plane, carried into the world.
void AppendWorldShape(const SpriteLook& _Look, const engine::Rect& _Rect, const glm::mat4& _World,
                      const glm::vec4& _Color, std::vector<ColoredVertex>& _Out) {
    // A sprite is a fraction of a world unit wide: shapes are built as if it were a hundred times larger.
    constexpr float c_ShapeUnit = 100.f;
    // _Out may already hold other sprites in world space, so only the vertices added from here on
    // are carried over.
    const std::size_t first = _Out.size();
    AppendTriangles(BuildScaledSpritePieces(_Look, _Rect, _Color, c_ShapeUnit), _Out);
    for (std::size_t index = first; index < _Out.size(); ++index) {
        _Out[index].position = glm::vec3(_World * glm::vec4(glm::vec2(_Out[index].position), 0.f, 1.f));
    }
}

} // namespace

bool CameraDrawsLayer(unsigned _CullingMask, int _Layer) {
    // Shifting a 32-bit mask by 32 or more, or by a negative layer cast to unsigned, is undefined,
    // so such layers are drawn by no camera.
    if (_Layer < 0 || _Layer >= 32) {
        return false;
    }
    return ((_CullingMask >> static_cast<unsigned>(_Layer)) & 1u) != 0;
}

// The test errs towards drawing: a box that misses the view without lying wholly beyond a single
// plane still counts as inside, which costs time but never hides something visible.
bool OutsideView(const glm::mat4& _ClipFromLocal, const glm::vec3& _Low, const glm::vec3& _High) {
    const std::array<glm::vec4, 8> corners = CornersInClipSpace(_ClipFromLocal, _Low, _High);
    // Outside when every corner is beyond the same one of the six clip planes.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.f, 1.f}) {
            const bool allBeyond = std::all_of(corners.begin(), corners.end(), [&](const glm::vec4& _Corner) {
                // Comparing with w instead of dividing by it keeps the test valid for corners
                // behind the camera, where w is negative. A corner with x = 3 and w = 2 is beyond
                // the right plane, as 3 > 2.
                return side * _Corner[axis] > _Corner.w;
            });
            if (allBeyond) {
                return true;
            }
        }
    }
    return false;
}

// Tells whether a box has a corner that could make the driver cut its triangles. The guard band
// widens only the sides: near and far have no such margin, so z is compared with w itself. With a
// band of 1 and w = 2, x = -2.5 already counts as past.
bool ReachesPastClipPlanes(const glm::mat4& _ClipFromLocal, const glm::vec3& _Low, const glm::vec3& _High,
                           float _GuardBand) {
    const std::array<glm::vec4, 8> corners = CornersInClipSpace(_ClipFromLocal, _Low, _High);
    return std::any_of(corners.begin(), corners.end(), [_GuardBand](const glm::vec4& _Corner) {
        const float guard = _Corner.w * _GuardBand;
        // Written as a negation so that a w that is not a number also counts as needing a cut.
        return !(_Corner.w > 0.f) || _Corner.z < -_Corner.w || _Corner.z > _Corner.w ||
               std::abs(_Corner.x) > guard || std::abs(_Corner.y) > guard;
    });
}

void AppendMovedShape(std::span<const glm::vec3> _Positions, std::span<const glm::vec3> _Normals,
                      const glm::mat4& _World, const glm::vec4& _Color, std::vector<LitVertex>& _Out) {
    // Dropping the translation leaves only the part that may act on directions.
    const glm::mat3 linear(_World);
    // The cofactor matrix turns normals as the inverse transpose does, up to the determinant's factor.
    const glm::mat3 cofactors(glm::cross(linear[1], linear[2]), glm::cross(linear[2], linear[0]),
                              glm::cross(linear[0], linear[1]));
    for (std::size_t index = 0; index < _Positions.size(); ++index) {
        // With a scale of 2 along x, the normal (1, 1, 0) becomes (1, 2, 0), still square to its
        // edge (1, -1, 0), which has moved to (2, -1, 0). Nothing is divided by the determinant,
        // so a flattened shape gives no infinities.
        const glm::vec3 turned = cofactors * _Normals[index];
        const float length = glm::length(turned);
        // A shape scaled to nothing has cofactors of zero; the upward normal stands in, as
        // dividing by that length would give values that are not numbers.
        _Out.push_back({glm::vec3(_World * glm::vec4(_Positions[index], 1.f)),
                        length > 0.f ? turned / length : glm::vec3(0.f, 1.f, 0.f), _Color});
    }
}

// The water's corners are built once, here; afterwards each surface is placed, sized and moved
// through uniforms alone.
SceneRenderer::SceneRenderer(RenderLook _Look)
    : m_Look(_Look), m_Lit("lit", shaders::c_LitVertex, shaders::c_LitFragment),
      m_Water("water", shaders::c_WaterVertex, shaders::c_WaterFragment),
      m_Flat("flat", shaders::c_FlatVertex, shaders::c_FlatFragment),
      m_WaterGrid(std::span<const WaterVertex>(WaterCorners(BuildGrid(c_WaterCells, c_WaterTileCells)))) {}

void SceneRenderer::Draw(const engine::Scene& _Scene, const engine::ScreenSize& _Screen, double _Time) {
    glEnable(GL_SCISSOR_TEST);
    // Clearing the whole screen first leaves black wherever no camera's viewport reaches.
    glScissor(0, 0, _Screen.width, _Screen.height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Gathered once before the cameras, because CollectMeshes and DrawSprites apply these poses
    // for each of them.
    m_Poses.Gather(_Scene);
    for (const engine::Camera* camera : CamerasInDrawOrder(_Scene)) {
        DrawThroughCamera(_Scene, *camera, _Screen, _Time);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _Screen.width, _Screen.height);
}

void SceneRenderer::DrawThroughCamera(const engine::Scene& _Scene, const engine::Camera& _Camera,
                                      const engine::ScreenSize& _Screen, double _Time) {
    const glm::ivec4 pixels(engine::ViewportPixels(_Camera.Lens(), _Screen));
    glViewport(pixels.x, pixels.y, pixels.z, pixels.w);
    // glClear obeys the scissor but not the viewport, so both are set: the camera then wipes
    // colour and depth in its own rectangle only, and later cameras there are not hidden by the
    // depth of earlier ones.
    glScissor(pixels.x, pixels.y, pixels.z, pixels.w);
    const glm::vec4& background = _Camera.GetBackgroundColor();
    glClearColor(background.x, background.y, background.z, background.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const engine::CameraPose pose = _Camera.Pose();
    const View view{engine::ViewMatrix(pose),
                    engine::ProjectionMatrix(_Camera.Lens(), engine::ViewportAspect(_Camera.Lens(), _Screen)),
                    pose.position, _Camera.GetCullingMask()};
    // Meshes go first because CollectMeshes empties both batches, and the particles are added to
    // the see-through one.
    CollectMeshes(_Scene, view);
    CollectParticles(_Scene, view);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Has to precede the lit and water draws, which set no camera, light or fog uniforms
    // themselves.
    SetUpLighting(_Scene, view);
    DrawLit(m_Solid);
    DrawWater(_Scene, view, _Time);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With depth writes off but the test still on, blended things are hidden by solid ones in
    // front, yet cannot cut holes in each other.
    glDepthMask(GL_FALSE);
    DrawLit(m_SeeThrough);
    DrawSprites(_Scene, view);
    DrawTrails(_Scene, view);
    // Depth writes must be back on before the next clear, since glClear leaves the depth buffer
    // untouched while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::SetUpLighting(const engine::Scene& _Scene, const View& _View) const {
    glm::vec3 lightDirection = c_DefaultLightDirection;
    glm::vec3 lightColor{0.9f};
    for (const engine::Light* light : _Scene.FindObjectsOfType<engine::Light>()) {
        // The first enabled light found lights the whole scene; further ones are ignored.
        if (light->IsEnabled()) {
            lightDirection = light->Direction();
            lightColor = light->GetColor() * light->GetIntensity();
            break;
        }
    }
    const glm::mat4 viewProjection = _View.projection * _View.view;
    // Uniforms belong to a program, so both need their own copy. The loop ends with the water
    // program in use, which is why DrawLit selects its own again.
    for (const GlProgram* program : {&m_Lit, &m_Water}) {
        program->Use();
        program->Set("u_ViewProjection", viewProjection);
        program->Set("u_CameraPosition", _View.cameraPosition);
        program->Set("u_LightDirection", lightDirection);
        program->Set("u_LightColor", lightColor);
        program->Set("u_SkyAmbient", m_Look.skyAmbient);
        program->Set("u_GroundAmbient", m_Look.groundAmbient);
        program->Set("u_FogColor", engine::CurrentContext().fogColor);
        program->Set("u_FogRange", m_Look.fogRange);
    }
}

void SceneRenderer::CollectMeshes(const engine::Scene& _Scene, const View& _View) {
    m_Solid.Clear();
    m_SeeThrough.Clear();
    for (const engine::MeshRenderer* mesh : _Scene.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!IsDrawn(*mesh, _View.cullingMask)) {
            continue;
        }
        const glm::mat4 world = m_Poses.Apply(mesh->GetTransform(), mesh->ShapeToWorld());
        const glm::mat4 clipFromShape = _View.projection * _View.view * world;
        // The box relies on the shapes from ShapeFor staying within half a unit of the origin on
        // each axis; a larger one could vanish at the screen's edge while partly in view.
        if (OutsideView(clipFromShape, glm::vec3(-0.5f), glm::vec3(0.5f))) {
            continue;
        }
        const Shape& shape = ShapeFor(mesh->GetShape(), mesh->GetSides());
        LitBatch& batch = mesh->GetColor().w < 1.f ? m_SeeThrough : m_Solid;
        // Must run before the mesh's vertices are appended, as it takes the current end of the
        // batch as the mesh's start.
        batch.BeginMesh(ReachesPastClipPlanes(clipFromShape, glm::vec3(-0.5f), glm::vec3(0.5f), c_GuardBand));
        AppendMovedShape(shape.positions, shape.normals, world, mesh->GetColor(), batch.vertices);
    }
}

void SceneRenderer::CollectParticles(const engine::Scene& _Scene, const View& _View) {
    const Shape& cube = ShapeFor(engine::MeshShape::Box, 0);
    // The particles of all bursts go in without a view test, as one uncut mesh. This opens a new
    // call only if the last see-through mesh was marked for cutting.
    m_SeeThrough.BeginMesh(false);
    for (const engine::ParticleBurst* burst : _Scene.FindObjectsOfType<engine::ParticleBurst>()) {
        if (!IsDrawn(*burst, _View.cullingMask)) {
            continue;
        }
        // Size shrinks faster than opacity: at progress 0.75, left is 0.25, so a particle has a
        // quarter of its size but half its alpha.
        const float left = 1.f - burst->GetProgress();
        const float size = burst->GetParticleSize() * left;
        glm::vec4 color = burst->GetColor();
        color.w *= std::sqrt(left);
        for (int index = 0; index < burst->GetCount(); ++index) {
            const glm::mat4 model =
                glm::scale(glm::translate(glm::mat4(1.f), burst->ParticlePosition(index)), glm::vec3(size));
            AppendMovedShape(cube.positions, cube.normals, model, color, m_SeeThrough.vertices);
        }
    }
}

void SceneRenderer::LitBatch::Clear() {
    vertices.clear();
    // The list holds at least the start 0 at all times, which BeginMesh relies on when it reads
    // the last entry.
    callStarts.assign(1, 0);
    lastWasCut = false;
}

// Splits the batch so that a mesh that may be cut shares its call with no other, while uncut
// neighbours stay together. For four meshes of 36 vertices of which only the third may be cut, the
// starts become 0, 72 and 108.
void SceneRenderer::LitBatch::BeginMesh(bool _MayBeCut) {
    const auto start = static_cast<GLsizei>(vertices.size());
    // Comparing with the last start avoids an empty call, for instance when the very first mesh
    // may be cut.
    if ((_MayBeCut || lastWasCut) && start > callStarts.back()) {
        callStarts.push_back(start);
    }
    lastWasCut = _MayBeCut;
}

void SceneRenderer::DrawLit(const LitBatch& _Batch) {
    m_Lit.Use();
    // The batch is uploaded once and then drawn in pieces, each ending where the next starts and
    // the last at the end of the vertices.
    m_LitStream.Upload(_Batch.vertices);
    const auto end = static_cast<GLsizei>(_Batch.vertices.size());
    for (std::size_t call = 0; call < _Batch.callStarts.size(); ++call) {
        const GLsizei first = _Batch.callStarts[call];
        m_LitStream.DrawUploaded(
            first, (call + 1 < _Batch.callStarts.size() ? _Batch.callStarts[call + 1] : end) - first);
    }
}

void SceneRenderer::DrawWater(const engine::Scene& _Scene, const View& _View, double _Time) const {
    constexpr double tau = 2.0 * std::numbers::pi;
    m_Water.Use();
    for (const engine::WaterSurface* water : _Scene.FindObjectsOfType<engine::WaterSurface>()) {
        if (!IsDrawn(*water, _View.cullingMask)) {
            continue;
        }
        const glm::mat4 world = water->GetTransform().GetLocalToWorldMatrix();
        // The box assumes that the swell moves the surface no further than its amplitude up or
        // down. The absolute value keeps the low corner below the high one when the amplitude is
        // negative.
        const glm::vec3 reach(water->GetSize().x * 0.5f, std::abs(water->GetSwellAmplitude()),
                              water->GetSize().y * 0.5f);
        const glm::mat4 clipFromLocal = _View.projection * _View.view * world;
        if (OutsideView(clipFromLocal, -reach, reach)) {
            continue;
        }
        // The whole periods are removed in double before narrowing to float, so the swell stays
        // smooth after a long run. At time 10 with a period of 4, 2.5 periods leave 0.5, a phase
        // of pi.
        const float phase = static_cast<float>(std::fmod(_Time / water->GetSwellPeriod(), 1.0) * tau);
        m_Water.Set("u_Model", world);
        m_Water.Set("u_WaterSize", water->GetSize());
        m_Water.Set("u_Swell", glm::vec3(water->GetSwellAmplitude(), water->GetSwellLength(), phase));
        m_Water.Set("u_Color", water->GetColor());
        DrawWaterTiles(clipFromLocal, water->GetSize(), reach.y);
    }
}

// Depends on the grid's list holding its corners tile by tile, row after row, with 6 vertices a
// cell and so 216 a tile. Tile 10 is the third in the second row and starts at vertex 2160.
void SceneRenderer::DrawWaterTiles(const glm::mat4& _ClipFromLocal, const glm::vec2& _Size,
                                   float _Reach) const {
    constexpr GLsizei tileVertices = c_WaterTileCells * c_WaterTileCells * 6;
    const glm::vec2 tileSize = _Size / static_cast<float>(c_WaterTiles);
    // Tiles in view that follow each other in the grid's list are drawn in one call, except those that
    // reach past a clip plane: cut to the view, each goes alone so that the others are not slowed too.
    GLsizei runStart = 0;
    // A length of zero means that no run is open. If tiles 3 and 4 are in view, 5 is outside and 6
    // is in view, 432 vertices are drawn from 648 when tile 5 is reached, and a new run opens at
    // 1296.
    GLsizei runLength = 0;
    for (int tile = 0; tile < c_WaterTiles * c_WaterTiles; ++tile) {
        const glm::vec2 low = -_Size * 0.5f + tileSize * glm::vec2(tile % c_WaterTiles, tile / c_WaterTiles);
        const glm::vec2 high = low + tileSize;
        const glm::vec3 boxLow{low.x, -_Reach, low.y};
        const glm::vec3 boxHigh{high.x, _Reach, high.y};
        if (OutsideView(_ClipFromLocal, boxLow, boxHigh)) {
            m_WaterGrid.Draw(runStart, runLength);
            runLength = 0;
            continue;
        }
        if (ReachesPastClipPlanes(_ClipFromLocal, boxLow, boxHigh, c_GuardBand)) {
            m_WaterGrid.Draw(runStart, runLength);
            runLength = 0;
            m_WaterGrid.Draw(tile * tileVertices, tileVertices);
            continue;
        }
        if (runLength == 0) {
            runStart = tile * tileVertices;
        }
        runLength += tileVertices;
    }
    // The loop draws a run only when a tile interrupts it, so one that reaches the last tile is
    // still waiting here.
    m_WaterGrid.Draw(runStart, runLength);
}

void SceneRenderer::DrawSprites(const engine::Scene& _Scene, const View& _View) {
    // DrawTrails uses the same list, so each of the two clears it first and draws it before
    // returning.
    m_Vertices.clear();
    for (const engine::SpriteRenderer* sprite : _Scene.FindObjectsOfType<engine::SpriteRenderer>()) {
        if (!IsDrawn(*sprite, _View.cullingMask)) {
            continue;
        }
        const glm::mat4 world =
            m_Poses.Apply(sprite->GetTransform(), sprite->GetTransform().GetLocalToWorldMatrix());
        const glm::vec2 half = sprite->GetSize() * 0.5f;
        const SpriteLook look = LookOfSprite(sprite->GetSprite());
        // Shapes other than the plain quad are built from pieces; both paths append world-space
        // vertices, so all sprites fit in one draw with a single matrix.
        if (look.shape != SpriteShape::Quad) {
            AppendWorldShape(look, engine::Rect{-half, sprite->GetSize()}, world, sprite->GetColor(),
                             m_Vertices);
            continue;
        }
        const auto corner = [&](float _X, float _Y) {
            return ColoredVertex{glm::vec3(world * glm::vec4(_X, _Y, 0.f, 1.f)), sprite->GetColor()};
        };
        AddQuad(m_Vertices, corner(-half.x, -half.y), corner(half.x, -half.y), corner(half.x, half.y),
                corner(-half.x, half.y));
    }
    m_Flat.Use();
    m_Flat.Set("u_ViewProjection", _View.projection * _View.view);
    m_Stream.DrawTriangles(m_Vertices);
}

void SceneRenderer::DrawTrails(const engine::Scene& _Scene, const View& _View) {
    const double now = engine::CurrentContext().time.GetTime();
    m_Vertices.clear();
    for (const engine::TrailRenderer* trail : _Scene.FindObjectsOfType<engine::TrailRenderer>()) {
        if (!IsDrawn(*trail, _View.cullingMask)) {
            continue;
        }
        const auto& points = trail->GetPoints();
        // Starting at 1 pairs each point with the one before it, so a trail of fewer than two
        // points draws nothing.
        for (std::size_t index = 1; index < points.size(); ++index) {
            const glm::vec3 from = points[index - 1].position;
            const glm::vec3 to = points[index].position;
            const glm::vec3 toCamera = _View.cameraPosition - to;
            // Square to both the segment and the line to the camera, this direction turns the flat
            // ribbon to face the viewer.
            glm::vec3 side = glm::cross(to - from, toCamera);
            // The cross product vanishes when the two points coincide or the segment points
            // straight at the camera. Normalising it would then give no direction, so the segment
            // is left out.
            if (glm::length(side) < 1e-6f) {
                continue;
            }
            side = glm::normalize(side) * (trail->GetWidth() * 0.5f);
            const float lifeFrom = trail->LifeLeft(points[index - 1].time, now);
            const float lifeTo = trail->LifeLeft(points[index].time, now);
            glm::vec4 colorFrom = trail->GetColor();
            glm::vec4 colorTo = trail->GetColor();
            colorFrom.w *= lifeFrom;
            colorTo.w *= lifeTo;
            // The life left narrows each end as well as fading it: with a width of 0.4 and half
            // the life left, that end is 0.2 wide at half the trail's alpha.
            AddQuad(m_Vertices, {from - side * lifeFrom, colorFrom}, {to - side * lifeTo, colorTo},
                    {to + side * lifeTo, colorTo}, {from + side * lifeFrom, colorFrom});
        }
    }
    m_Flat.Use();
    m_Flat.Set("u_ViewProjection", _View.projection * _View.view);
    m_Stream.DrawTriangles(m_Vertices);
}

const SceneRenderer::Shape& SceneRenderer::ShapeFor(engine::MeshShape _Shape, int _Sides) {
    // Only cylinders and cones depend on the side count. Using 0 for the rest lets them share one
    // entry whatever count the caller passes.
    const int sides = _Shape == engine::MeshShape::Cylinder || _Shape == engine::MeshShape::Cone ? _Sides : 0;
    Shape& shape = m_Shapes[{_Shape, sides}];
    // An entry just created by the lookup has no positions, which marks it as still to be built;
    // later calls reuse it.
    if (shape.positions.empty()) {
        shape.positions = BuildShape(_Shape, sides);
        shape.normals = FacetNormals(shape.positions);
    }
    return shape;
}

} // namespace platform
