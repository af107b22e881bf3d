#pragma once

#include <string>

// GLSL of the world's passes. Private to the library.
namespace render::shaders {

// Per vertex: position and normal; per instance: the model matrix (four columns) and the colour. The point looked up
// in the shadow map is pushed out along the normal by about a texel of it, so that a surface never shadows itself
// (the stripes a surface at a grazing angle to the sun otherwise gets).
inline constexpr const char* MESH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;
invariant gl_Position;  // both lit shaders draw the same pixels at the same depth
out vec3 vNormal;
out vec4 vColor;
out vec3 vLight;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vColor = aColor;
    vec4 light = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    vLight = light.xyz / light.w * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// Lit by a sky-and-ground ambient and one sun. Only the shader of what receives shadows looks the sun up in the
// shadow map (one filtered sample); unlit draws take the colour as it is (markers on the ground).
inline constexpr const char* MESH_FRAGMENT_BODY = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vLight;
uniform vec3 uToSun;
uniform int uLit;
out vec4 fragColor;
#ifdef RECEIVES_SHADOWS
uniform sampler2DShadow uShadowMap;
float Sunlight(vec3 n) {
    float facing = dot(n, uToSun);
    if (facing <= 0.0) return 0.0;
#ifdef GL_ES
    // ES 3.0 has no texture border to keep the sun unhidden past the map's edge, as the desktop's does.
    if (any(lessThan(vLight.xy, vec2(0.0))) || any(greaterThan(vLight.xy, vec2(1.0)))) return facing;
#endif
    return facing * texture(uShadowMap, vec3(vLight.xy, vLight.z - 0.0005));
}
#else
float Sunlight(vec3 n) { return max(dot(n, uToSun), 0.0); }
#endif
void main() {
    if (uLit == 0) { fragColor = vColor; return; }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ambient = mix(0.38, 0.6, n.y * 0.5 + 0.5);
    vec3 lit = vColor.rgb * (ambient + 0.62 * Sunlight(n));
    fragColor = vec4(min(lit, vec3(1.0)), vColor.a);
}
)";

inline std::string MeshFragment(bool receivesShadows) {
    return std::string("#version 330 core\n") + (receivesShadows ? "#define RECEIVES_SHADOWS\n" : "") +
           MESH_FRAGMENT_BODY;
}

// A soft dark disc on the ground: the plane's corners, per instance its placement and the darkness at its middle.
inline constexpr const char* BLOB_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vAcross;
out float vDarkness;
void main() {
    vAcross = aPosition.xz * 2.0;
    vDarkness = aColor.a;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* BLOB_FRAGMENT = R"(#version 330 core
in vec2 vAcross;
in float vDarkness;
out vec4 fragColor;
void main() {
    float r = dot(vAcross, vAcross);
    if (r >= 1.0) discard;
    fragColor = vec4(0.0, 0.0, 0.0, vDarkness * (1.0 - r) * (1.0 - r));
}
)";

inline constexpr const char* DEPTH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* DEPTH_FRAGMENT = R"(#version 330 core
void main() {}
)";

// A quad corner per vertex; per instance the particle's centre, size and colour. The quad faces the camera.
inline constexpr const char* PARTICLE_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* PARTICLE_FRAGMENT = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

}  // namespace render::shaders
