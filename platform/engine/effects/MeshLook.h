#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// Draws a mesh at its object's transform: a primitive named by itself ("Box", "Sphere", "Capsule", "Cylinder",
// "Cone", "Plane") or the asset path of a mesh built from primitives ("Meshes/Soldier", see MeshAsset). The colour
// paints a primitive, and the parts of a built mesh that take the renderer's colour (a team's tunic); the other parts
// keep their own. The shade multiplies everything it draws, those own colours too, so that a look can darken or
// flash whatever its mesh is made of.
class MeshLook : public Component {
public:
    const std::string& mesh() const { return _mesh; }
    void SetMesh(std::string mesh) { _mesh = std::move(mesh); }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float shade() const { return _shade; }
    void SetShade(float shade) { _shade = shade; }
    // A colour as drawn: red, green and blue times the shade (below 0 counts as 0), alpha as it is.
    Color Shaded(Color color) const;
    bool castShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }
    // A soft round shadow on the ground under it instead of one from the sun: for the many small things that move
    // (units), whose true shadows would cost a shadow map redrawn every frame. Such a look receives no shadows.
    bool blobShadow() const { return _blobShadow; }
    void SetBlobShadow(bool blob) { _blobShadow = blob; }

    static void Register(engine::TypeRegistry& types);

private:
    std::string _mesh = "Box";
    Color _color;
    float _shade = 1;
    bool _castShadows = true;
    bool _blobShadow = false;
};

}  // namespace engine
