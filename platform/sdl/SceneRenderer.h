#pragma once

#include "engine/geometry/Projection.h"
#include "engine/render/MeshRenderer.h"
#include "platform/sdl/GlMesh.h"
#include "platform/sdl/GlProgram.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class Scene;
class Transform;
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
/// sprites and trails. Needs a current OpenGL 3.3 context for its whole life.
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
    void SetUpLitProgram(const engine::Scene& _Scene, const View& _View) const;
    void DrawMeshes(const engine::Scene& _Scene, const View& _View, bool _Transparent);
    void DrawWater(const engine::Scene& _Scene, const View& _View, double _Time) const;
    void DrawParticles(const engine::Scene& _Scene, const View& _View) const;
    void DrawSprites(const engine::Scene& _Scene, const View& _View);
    void DrawTrails(const engine::Scene& _Scene, const View& _View);
    const GlMesh& ShapeMesh(engine::MeshShape _Shape, int _Sides);

    RenderLook m_Look;
    GlProgram m_Lit;
    GlProgram m_Flat;
    GlMesh m_WaterGrid;
    GlMesh m_Cube;
    GlStreamBuffer m_Stream;
    std::map<std::pair<engine::MeshShape, int>, std::unique_ptr<GlMesh>> m_Shapes;
    std::vector<ColoredVertex> m_Vertices;
};

/// A world matrix of something on or below an animated object, moved by the pose of the nearest active
/// animator on the object or above it: the pose's offset and scale apply in the animated object's own
/// space. Unchanged when there is no active animator.
glm::mat4 AnimatedWorld(const engine::Transform& _Transform, const glm::mat4& _World);

/// Whether a camera with that culling mask draws objects on that layer.
bool CameraDrawsLayer(unsigned _CullingMask, int _Layer);

} // namespace platform
