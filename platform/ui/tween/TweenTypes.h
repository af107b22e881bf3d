#pragma once

namespace toolkit {

// Registers the tweeners (TweenPosition, TweenRotation, TweenScale, TweenAlpha, TweenColor) with the type registry;
// calling it again is harmless.
void RegisterTweenTypes();

}  // namespace toolkit
