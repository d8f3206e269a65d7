#pragma once

// The renderer's shaders. They are written for "#version 330 core" but use only what GLSL ES 3.00 also
// has (explicit attribute and output locations, derivatives, no geometry stages, no texture arrays), so
// an ES build needs only its version line and precision statements changed.

namespace platform::shaders {

/// Lit, fogged surfaces: meshes, particles and (with u_Water = 1) the swelling sea. The swell is the
/// same sum of two waves as engine::SwellHeight.
inline constexpr const char* c_LitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform int u_Water;
uniform vec2 u_WaterSize;
uniform vec3 u_Swell; // amplitude, crest distance, phase in radians
out vec3 v_World;
out float v_Height;

float Swell(vec2 p) {
    float k = 6.2831853 / u_Swell.y;
    float first = sin(k * (0.8 * p.x + 0.6 * p.y) - u_Swell.z);
    float second = sin(k * 1.7 * (-0.5 * p.x + 0.87 * p.y) - u_Swell.z + 1.3);
    return u_Swell.x * (0.6 * first + 0.4 * second);
}

void main() {
    vec3 local = a_Position;
    v_Height = 0.0;
    if (u_Water == 1) {
        local.xz *= u_WaterSize;
        local.y = Swell(local.xz);
        v_Height = u_Swell.x > 0.0 ? local.y / u_Swell.x : 0.0;
    }
    vec4 world = u_Model * vec4(local, 1.0);
    v_World = world.xyz;
    gl_Position = u_Projection * u_View * world;
}
)";

inline constexpr const char* c_LitFragment = R"(#version 330 core
in vec3 v_World;
in float v_Height;
uniform vec4 u_Color;
uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_SkyAmbient;
uniform vec3 u_GroundAmbient;
uniform vec4 u_FogColor;
uniform vec2 u_FogRange;
uniform int u_Water;
layout(location = 0) out vec4 o_Color;

void main() {
    // Each triangle's own normal, turned towards the viewer: flat facets on every shape.
    vec3 normal = normalize(cross(dFdx(v_World), dFdy(v_World)));
    vec3 toCamera = normalize(u_CameraPosition - v_World);
    if (dot(normal, toCamera) < 0.0) {
        normal = -normal;
    }
    vec3 toLight = -u_LightDirection;
    float diffuse = max(dot(normal, toLight), 0.0);
    vec3 ambient = mix(u_GroundAmbient, u_SkyAmbient, normal.y * 0.5 + 0.5);
    vec3 color = u_Color.rgb * (ambient + diffuse * u_LightColor);
    if (u_Water == 1) {
        // Crests catch a little foam-white, and the sun glints off the facets that face it.
        color = mix(color, vec3(0.93, 0.97, 1.0), smoothstep(0.7, 1.0, v_Height) * 0.22);
        vec3 halfway = normalize(toLight + toCamera);
        color += u_LightColor * pow(max(dot(normal, halfway), 0.0), 48.0) * 0.35;
    }
    float distanceToCamera = length(u_CameraPosition - v_World);
    float fog = clamp((distanceToCamera - u_FogRange.x) / max(u_FogRange.y - u_FogRange.x, 0.001), 0.0, 1.0);
    o_Color = vec4(mix(color, u_FogColor.rgb, fog), u_Color.a);
}
)";

/// Unlit coloured vertices in world space (trails, sprites) or in screen pixels (overlay quads).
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

/// Text: a quad in screen pixels showing a rendered string's coverage in one colour.
inline constexpr const char* c_TextVertex = R"(#version 330 core
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
uniform mat4 u_ViewProjection;
out vec2 v_Uv;
void main() {
    v_Uv = a_Uv;
    gl_Position = u_ViewProjection * vec4(a_Position, 0.0, 1.0);
}
)";

inline constexpr const char* c_TextFragment = R"(#version 330 core
in vec2 v_Uv;
uniform sampler2D u_Glyphs;
uniform vec4 u_Color;
layout(location = 0) out vec4 o_Color;
void main() {
    o_Color = vec4(u_Color.rgb, u_Color.a * texture(u_Glyphs, v_Uv).a);
}
)";

} // namespace platform::shaders
