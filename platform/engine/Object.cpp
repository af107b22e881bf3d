#include "platform/engine/Object.h"

#include "platform/engine/Services.h"

namespace engine {

namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<detail::Life>()) {}

Object::~Object() {
    life_->alive = false;
}

const Services& DataAsset::services() const {
    return services_ ? *services_ : Services::Process();
}

}  // namespace engine
