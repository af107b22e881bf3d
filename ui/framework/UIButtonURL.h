#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace toolkit {
class Button;
}

namespace TorvaneInt::UI {

// A button that opens `_url` in the desktop's web browser (engine::Host::OpenAddress: http and https
// addresses only, handed to the opener without a shell). An empty address makes the click do nothing.
class UIButtonURL : public engine::Component {
public:
    const std::string& url() const { return _url; }
    void SetUrl(std::string url) { _url = std::move(url); }

    // Throws MissingComponentError without a Button on the object. An address OpenAddress would refuse is logged as
    // an error naming the object, so that a content check that runs the scene reports it.
    void OnFirstFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    void Open() const;

    std::string _url;
    engine::Ref<toolkit::Button> mBtn;
};

}  // namespace TorvaneInt::UI
