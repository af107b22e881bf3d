#pragma once

namespace engine {
class TypeRegistry;
}

namespace toolkit {

// Registers the tweeners (PositionTweener, RotationTweener, ScaleTweener, AlphaTweener, ColorTweener) with the type
// registry; calling it again is harmless.
void RegisterTweenTypes(engine::TypeRegistry& types);

}  // namespace toolkit
