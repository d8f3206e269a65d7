#pragma once

// The renderer's shaders. They are written for "#version 330 core" but use only what GLSL ES 3.00 also
// has (explicit attribute and output locations, flat outputs, no geometry stages, no texture arrays), so
// an ES build needs only its version line and precision statements changed.

namespace platform::shaders {

/// Lit, fogged surfaces in world space: every mesh and particle of a frame in one buffer per blend
/// state. A facet's light is the same all over it (its normal is), so the vertex stage lights it; the
/// corners work out their fog too, and the fragments only blend the two. A facet is lit on the side the
/// camera sees: whether that side is the front one is the same at every point of a flat triangle, so its
/// corners can decide it.
inline constexpr const char* c_LitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_ViewProjection;
uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_SkyAmbient;
uniform vec3 u_GroundAmbient;
uniform vec4 u_FogColor;
uniform vec2 u_FogRange;
out float v_Fog;
flat out vec4 v_Lit;

void main() {
    vec3 normal = a_Normal;
    if (dot(normal, u_CameraPosition - a_Position) < 0.0) {
        normal = -normal;
    }
    float diffuse = max(dot(normal, -u_LightDirection), 0.0);
    vec3 ambient = mix(u_GroundAmbient, u_SkyAmbient, normal.y * 0.5 + 0.5);
    v_Lit = vec4(a_Color.rgb * (ambient + diffuse * u_LightColor), a_Color.a);
    float distanceToCamera = length(u_CameraPosition - a_Position);
    v_Fog = clamp((distanceToCamera - u_FogRange.x) / max(u_FogRange.y - u_FogRange.x, 0.001), 0.0, 1.0);
    gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";

inline constexpr const char* c_LitFragment = R"(#version 330 core
in float v_Fog;
flat in vec4 v_Lit;
uniform vec4 u_FogColor;
layout(location = 0) out vec4 o_Color;

void main() {
    o_Color = vec4(mix(v_Lit.rgb, u_FogColor.rgb, v_Fog), v_Lit.a);
}
)";

/// The swelling sea: a flat grid raised by the same sum of two waves as engine::SwellHeight. Each corner
/// knows its triangle's other corners, so it finds the raised facet's normal itself. A cell is small
/// on the screen, so its fog is worked out at the corners and blended across.
inline constexpr const char* c_WaterVertex = R"(#version 330 core
layout(location = 0) in vec2 a_Corner;
layout(location = 1) in vec2 a_Next;
layout(location = 2) in vec2 a_Last;
uniform mat4 u_Model;
uniform mat4 u_ViewProjection;
uniform vec3 u_CameraPosition;
uniform vec2 u_WaterSize;
uniform vec3 u_Swell; // amplitude, crest distance, phase in radians
uniform vec4 u_Color;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_SkyAmbient;
uniform vec3 u_GroundAmbient;
uniform vec4 u_FogColor;
uniform vec2 u_FogRange;
out vec3 v_World;
out float v_Height;
out float v_Fog;
flat out vec3 v_Normal;
flat out vec3 v_Lit;

float Swell(vec2 p) {
    float k = 6.2831853 / u_Swell.y;
    float first = sin(k * (0.8 * p.x + 0.6 * p.y) - u_Swell.z);
    float second = sin(k * 1.7 * (-0.5 * p.x + 0.87 * p.y) - u_Swell.z + 1.3);
    return u_Swell.x * (0.6 * first + 0.4 * second);
}

vec3 Raised(vec2 corner, out float height) {
    vec2 p = corner * u_WaterSize;
    height = Swell(p);
    return (u_Model * vec4(p.x, height, p.y, 1.0)).xyz;
}

vec3 Raised(vec2 corner) {
    float height;
    return Raised(corner, height);
}

void main() {
    float height;
    vec3 here = Raised(a_Corner, height);
    vec3 normal = normalize(cross(Raised(a_Next) - here, Raised(a_Last) - here));
    if (dot(normal, u_CameraPosition - here) < 0.0) {
        normal = -normal;
    }
    v_Normal = normal;
    float diffuse = max(dot(normal, -u_LightDirection), 0.0);
    vec3 ambient = mix(u_GroundAmbient, u_SkyAmbient, normal.y * 0.5 + 0.5);
    v_Lit = u_Color.rgb * (ambient + diffuse * u_LightColor);
    v_Height = u_Swell.x > 0.0 ? height / u_Swell.x : 0.0;
    v_World = here;
    float distanceToCamera = length(u_CameraPosition - here);
    v_Fog = clamp((distanceToCamera - u_FogRange.x) / max(u_FogRange.y - u_FogRange.x, 0.001), 0.0, 1.0);
    gl_Position = u_ViewProjection * vec4(here, 1.0);
}
)";

inline constexpr const char* c_WaterFragment = R"(#version 330 core
in vec3 v_World;
in float v_Height;
in float v_Fog;
flat in vec3 v_Normal;
flat in vec3 v_Lit;
uniform vec4 u_Color;
uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec4 u_FogColor;
layout(location = 0) out vec4 o_Color;

void main() {
    // Crests catch a little foam-white.
    vec3 color = mix(v_Lit, vec3(0.93, 0.97, 1.0), smoothstep(0.7, 1.0, v_Height) * 0.22);
    // The sun glints off the facets that face it: the 48th power of the cosine, by squaring.
    vec3 halfway = normalize(normalize(u_CameraPosition - v_World) - u_LightDirection);
    float facing = max(dot(v_Normal, halfway), 0.0);
    float f2 = facing * facing;
    float f4 = f2 * f2;
    float f16 = (f4 * f4) * (f4 * f4);
    color += u_LightColor * (f16 * f16 * f16) * 0.35;
    o_Color = vec4(mix(color, u_FogColor.rgb, v_Fog), u_Color.a);
}
)";

/// Unlit coloured vertices in world space (trails, sprites), or in pixels (the interface's shapes).
inline constexpr const char* c_FlatVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec4 a_Color;
uniform mat4 u_ViewProjection;
out vec4 v_Color;
void main() {
    v_Color = a_Color;
    gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";

inline constexpr const char* c_FlatFragment = R"(#version 330 core
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
void main() {
    o_Color = v_Color;
}
)";

/// Strings flat on the screen, in pixels, whose coverage the atlas holds.
inline constexpr const char* c_ScreenVertex = R"(#version 330 core
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_ViewProjection;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * vec4(a_Position, 0.0, 1.0);
}
)";

inline constexpr const char* c_ScreenFragment = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Atlas;
layout(location = 0) out vec4 o_Color;
void main() {
    o_Color = vec4(v_Color.rgb, v_Color.a * texture(u_Atlas, v_Uv).r);
}
)";

} // namespace platform::shaders
