#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/TypeRegistry.h"

namespace testing_support {

// Sets a registered field by its content name, as a content file would: tests build fixtures without friends.
template <class F>
void SetField(engine::Object& object, std::string_view field, F value) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().TypeOf(object);
    const engine::FieldInfo* info = type ? type->FindField(field) : nullptr;
    if (!info)
        throw std::logic_error("no registered field " + std::string(field));
    if (info->type != &engine::FieldTypeOf<F>())
        throw std::logic_error("wrong type for field " + std::string(field));
    *static_cast<F*>(info->access(object)) = std::move(value);
}

}  // namespace testing_support
