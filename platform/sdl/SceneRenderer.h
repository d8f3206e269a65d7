#pragma once

#include "engine/geometry/Projection.h"
#include "engine/render/MeshRenderer.h"
#include "platform/sdl/AnimatorPoses.h"
#include "platform/sdl/GlMesh.h"
#include "platform/sdl/GlProgram.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class Scene;
} // namespace engine

namespace platform {

/// The renderer's fixed look: the sky and ground light that fill the shadows, and where the fog starts
/// and where it has swallowed everything (distances from the camera in world units).
struct RenderLook {
    glm::vec3 skyAmbient{0.46f, 0.5f, 0.58f};
    glm::vec3 groundAmbient{0.3f, 0.26f, 0.24f};
    glm::vec2 fogRange{28.f, 95.f};
};

/// Draws a scene's visual components through every active camera, in ascending depth, each into its
/// viewport rect: meshes lit by the sun and fogged with the scene's fog colour, water, particle bursts,
/// sprites and trails. The meshes and particles are put together in world space, so each camera draws
/// them in two batches (the solid ones, then the see-through ones in the scene's order), each in one call
/// but for the meshes and water tiles that reach past a clip plane, which the driver cuts to the view on
/// a slower path: those go in calls of their own, in their place in the order. Needs a current OpenGL 3.3
/// context for its whole life.
class SceneRenderer {
public:
    explicit SceneRenderer(RenderLook _Look = {});

    /// Draws the scene onto the whole drawable of the given pixel size, at scaled time _Time.
    void Draw(const engine::Scene& _Scene, const engine::ScreenSize& _Screen, double _Time);

private:
    /// What every draw through one camera shares.
    struct View {
        glm::mat4 view{1.f};
        glm::mat4 projection{1.f};
        glm::vec3 cameraPosition{0.f};
        unsigned cullingMask = ~0u;
    };

    void DrawThroughCamera(const engine::Scene& _Scene, const engine::Camera& _Camera,
                           const engine::ScreenSize& _Screen, double _Time);
    /// Lit triangles of one blend state in drawing order, with the places where the driver's work
    /// changes: each mesh that may reach past a clip plane is drawn in a call of its own, so the
    /// driver's slower cutting path takes only its triangles and not those around it.
    struct LitBatch {
        std::vector<LitVertex> vertices;
        /// Where each call starts; the last one runs to the end.
        std::vector<GLsizei> callStarts{0};
        bool lastWasCut = false;

        void Clear();
        /// Marks where the next mesh starts, before its triangles are appended.
        void BeginMesh(bool _MayBeCut);
    };

    /// A shape's triangles in its own space and the normal of each corner's facet, made once.
    struct Shape {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
    };

    /// Sets the sun, the ambient light, the fog and the camera on the lit and the water programs.
    void SetUpLighting(const engine::Scene& _Scene, const View& _View) const;
    /// Puts the meshes the camera sees into the solid and the see-through batches.
    void CollectMeshes(const engine::Scene& _Scene, const View& _View);
    void CollectParticles(const engine::Scene& _Scene, const View& _View);
    void DrawLit(const LitBatch& _Batch);
    void DrawWater(const engine::Scene& _Scene, const View& _View, double _Time) const;
    /// Draws the tiles of the water grid that the view may see; _Reach is the swell's height.
    void DrawWaterTiles(const glm::mat4& _ClipFromLocal, const glm::vec2& _Size, float _Reach) const;
    void DrawSprites(const engine::Scene& _Scene, const View& _View);
    void DrawTrails(const engine::Scene& _Scene, const View& _View);
    const Shape& ShapeFor(engine::MeshShape _Shape, int _Sides);

    RenderLook m_Look;
    AnimatorPoses m_Poses;
    GlProgram m_Lit;
    GlProgram m_Water;
    GlProgram m_Flat;
    GlMesh m_WaterGrid;
    GlStreamBuffer m_Stream;
    GlStreamBuffer m_LitStream{LitVertex::Layout()};
    std::map<std::pair<engine::MeshShape, int>, Shape> m_Shapes;
    std::vector<ColoredVertex> m_Vertices;
    LitBatch m_Solid;
    LitBatch m_SeeThrough;
};

/// Whether the box from _Low to _High in some local space, taken to clip space by _ClipFromLocal, lies
/// wholly beyond one plane of the view, so that nothing of what it holds can reach the screen.
bool OutsideView(const glm::mat4& _ClipFromLocal, const glm::vec3& _Low, const glm::vec3& _High);

/// Whether some corner of that box lies behind the near plane, past the far plane, or farther beside the
/// view than _GuardBand times its half-width or half-height: what the driver may have to cut to the view.
bool ReachesPastClipPlanes(const glm::mat4& _ClipFromLocal, const glm::vec3& _Low, const glm::vec3& _High,
                           float _GuardBand);

/// Appends a shape's triangles moved by a world matrix, with their facet normals turned by it (through
/// the matrix's cofactors, so a scale of zero on one axis leaves no broken normal) and one colour.
void AppendMovedShape(std::span<const glm::vec3> _Positions, std::span<const glm::vec3> _Normals,
                      const glm::mat4& _World, const glm::vec4& _Color, std::vector<LitVertex>& _Out);

/// Whether a camera with that culling mask draws objects on that layer.
bool CameraDrawsLayer(unsigned _CullingMask, int _Layer);

} // namespace platform
