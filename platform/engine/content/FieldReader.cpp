/*
 * Turns JSON values into the typed storage of an object's registered fields. ReadFields looks up
 * each JSON member in the type and hands the field's storage to ReadFieldValue, which picks a
 * reader by the field's kind; lists call back into it for each entry. Inner readers return a
 * FieldProblem, or nullopt on success, and ReadFields adds the file, object and field to make a
 * ContentError. References are found through the caller's ReferenceResolver. CheckRequiredFields
 * belongs after ReadFields with the same error list, because it looks there for fields already
 * reported.
 */
#include "platform/engine/content/FieldReader.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/engine/Curve.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

namespace {

// `where` stays empty here; ReadListValue puts the entry's position in front as the problem passes
// through it.
FieldProblem Expected(const std::string& what, const Json& value) {
    return {"", what + ", got " + Describe(value)};
}

bool ReadFloat(const Json& value, float& out) {
    if (!value.is_number())
        return false;
    const double d = value.get<double>();
    // The range is tested as a double because casting a double beyond float's range is undefined
    // behaviour. 1e39 is refused here, since FLT_MAX is about 3.4e38.
    if (std::fabs(d) > FLT_MAX)
        return false;
    out = static_cast<float>(d);
    return true;
}

// Entries before a bad one are already written when this returns false, so callers read into local
// arrays and copy only on success.
bool ReadFloats(const Json& value, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadFloat(value[i], out[i]))
            return false;
    return true;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ReadHexColor(const Json& value, Color& out) {
    if (!value.is_string())
        return false;
    const std::string& text = value.get_ref<const std::string&>();
    // The lengths include the '#': 7 is three channels, 9 is four.
    if (text.size() != 7 && text.size() != 9)
        return false;
    if (text[0] != '#')
        return false;
    // Alpha starts at 1, so a six-digit color is opaque.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const char* first = text.data() + 1 + 2 * i;
        unsigned byte = 0;
        const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // from_chars stops at the first character that is no hex digit and still reports success:
        // "1G" gives 1 with `end` one short. Comparing `end` refuses such a pair.
        if (error != std::errc() || end != first + 2)
            return false;
        // "80" is 128, and 128 / 255 is about 0.502.
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// [[time, value], ...] with flat tangents, or [[time, value, inTangent, outTangent], ...]; times once each.
std::optional<FieldProblem> ReadCurveValue(const Json& value, Curve& out) {
    constexpr const char* KEYS = "expected a list of keys [time, value] or [time, value, inTangent, outTangent]";
    if (!value.is_array())
        return Expected(KEYS, value);
    // Keys go into a local curve that is moved out at the end, so a problem leaves the target's
    // curve as it was.
    Curve curve;
    for (std::size_t i = 0; i < value.size(); ++i) {
        float numbers[4] = {0, 0, 0, 0};
        const Json& key = value[i];
        // A key that is no array counts as 0 entries and fails the same test as one of a wrong
        // length. With 2 entries the tangents keep their zeros.
        const std::size_t count = key.is_array() ? key.size() : 0;
        if ((count != 2 && count != 4) || !ReadFloats(key, numbers, count))
            return FieldProblem{ListPosition(i),
                                "expected [time, value] or "
                                "[time, value, inTangent, outTangent], got " +
                                    Describe(key)};
        // A negative result is taken as a time already in use: in [[0, 1], [0, 2]] the second key
        // is reported, at position 1.
        if (curve.AddKey(CurveKey{numbers[0], numbers[1], numbers[2], numbers[3]}) < 0)
            return FieldProblem{ListPosition(i), "a second key at time " + Describe(key[0])};
    }
    out = std::move(curve);
    return std::nullopt;
}

std::optional<Reference> ReadReference(const Json& value) {
    // Exactly one member is required, so an object with both "ref" and "asset" is refused instead
    // of one of them being picked.
    if (!value.is_object() || value.size() != 1)
        return std::nullopt;
    const auto item = value.begin();
    if (!item.value().is_string())
        return std::nullopt;
    // The kind is provisional; the key below decides it, and an unknown key gives no reference.
    Reference reference{Reference::Kind::InFile, item.value().get<std::string>()};
    if (item.key() == "ref")
        reference.kind = Reference::Kind::InFile;
    else if (item.key() == "asset")
        reference.kind = Reference::Kind::Asset;
    else if (item.key() == "template")
        reference.kind = Reference::Kind::Template;
    else
        return std::nullopt;
    return reference;
}

// Builds the tail of an error message. Transforms are skipped, so an object with nothing else
// reads "(it has no components)"; an object that is no SceneObject adds nothing.
std::string ComponentsOf(const Object& object) {
    const auto* go = dynamic_cast<const SceneObject*>(&object);
    if (!go)
        return "";
    std::string names;
    for (const auto& c : go->components()) {
        if (dynamic_cast<const Transform*>(c.get()))
            continue;
        names += (names.empty() ? "" : ", ") + c->TypeName();
    }
    return names.empty() ? " (it has no components)" : " (it has " + names + ")";
}

std::optional<FieldProblem> ReadIntValue(const Json& value, std::int32_t& out) {
    // A number written as 3.0 is stored as floating point and is refused, even though its value is
    // whole.
    if (!value.is_number_integer())
        return Expected("expected an integer", value);
    // Unsigned values are compared as unsigned first. Read as a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and pass the range test.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= INT32_MAX
                             : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
    if (!inRange)
        return Expected("expected an integer from -2147483648 to 2147483647", value);
    out = static_cast<std::int32_t>(value.get<std::int64_t>());
    return std::nullopt;
}

std::optional<FieldProblem> ReadEnumValue(const FieldType& type, const Json& value, void* target) {
    // Only names are accepted. A number, or any other value that is no string, takes the same path
    // as an unknown name and gets the list of valid ones.
    const std::int64_t* number = value.is_string() ? type.enumTable->ValueOf(value.get<std::string>()) : nullptr;
    if (number) {
        type.setEnum(target, *number);
        return std::nullopt;
    }
    std::string names;
    for (const auto& [name, v] : type.enumTable->values)
        names += (names.empty() ? "" : ", ") + name;
    return Expected("expected one of " + names, value);
}

std::optional<FieldProblem> ReadListValue(const FieldType& type, const Json& value, void* target,
                                          const ContentError& at, ReferenceResolver& references) {
    if (!value.is_array())
        return Expected("expected a list", value);
    // The list gets its final size before any entry is read, so each `at(target, i)` below refers
    // to an existing element. An empty JSON list empties the target.
    type.resize(target, value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (auto problem = ReadFieldValue(*type.element, value[i], type.at(target, i), at, references)) {
            // Positions are put in front while returning outwards: a problem at "[1]" inside entry
            // 2 of the outer list becomes "[2][1]". `at` itself is passed on without a position.
            problem->where = ListPosition(i) + problem->where;
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<FieldProblem> ReadReferenceValue(const FieldType& type, const Json& value, void* target,
                                               const ContentError& at, ReferenceResolver& references) {
    // Null is a valid value for every reference field here; CheckRequiredFields is what refuses it
    // for required ones.
    if (value.is_null()) {
        type.setRef(target, nullptr);
        return std::nullopt;
    }
    const bool toAsset = type.kind == FieldKind::AssetRef;
    const std::optional<Reference> reference = ReadReference(value);
    // Refuses a mismatch in both directions, {"ref"} or {"template"} for an asset field and
    // {"asset"} for an object field, before the resolver is asked.
    if (!reference || (reference->kind == Reference::Kind::Asset) != toAsset)
        return Expected(
            toAsset ? "expected {\"asset\": path} or null" : "expected {\"ref\": path}, {\"template\": path} or null",
            value);
    std::string problem;
    Object* found = references.Resolve(*reference, at, problem);
    if (!found)
        return FieldProblem{"", problem};
    // The object found is not necessarily the one stored: `adapt` returns what fits the field's
    // type, or null when nothing does. The target is written only after that succeeds.
    Object* adapted = type.adapt(found);
    if (!adapted) {
        if (toAsset) {
            const TypeInfo* info = references.types().TypeOf(*found);
            return FieldProblem{"", "\"" + reference->path + "\" is a " + (info ? info->name : "data asset") +
                                        ", not of the field's type"};
        }
        return FieldProblem{"",
                            "\"" + reference->path + "\" has no component of the field's type" + ComponentsOf(*found)};
    }
    type.setRef(target, adapted);
    return std::nullopt;
}

}  // namespace

// `target` is cast without a check, so it must point to storage of exactly the type that
// `type.kind` stands for. Nothing here can detect a mismatch.
std::optional<FieldProblem> ReadFieldValue(const FieldType& type, const Json& value, void* target,
                                           const ContentError& at, ReferenceResolver& references) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!value.is_boolean())
                return Expected("expected true or false", value);
            *static_cast<bool*>(target) = value.get<bool>();
            return std::nullopt;
        case FieldKind::Int:
            return ReadIntValue(value, *static_cast<std::int32_t*>(target));
        case FieldKind::Float:
            // Tested apart from ReadFloat, which returns false both for a non-number and for a
            // number out of range, so that each gets its own message.
            if (!value.is_number())
                return Expected("expected a number", value);
            if (!ReadFloat(value, *static_cast<float*>(target)))
                return Expected("expected a number within the range of float", value);
            return std::nullopt;
        case FieldKind::Double:
            if (!value.is_number())
                return Expected("expected a number", value);
            *static_cast<double*>(target) = value.get<double>();
            return std::nullopt;
        case FieldKind::String:
            if (!value.is_string())
                return Expected("expected a text", value);
            *static_cast<std::string*>(target) = value.get<std::string>();
            return std::nullopt;
        case FieldKind::Enum:
            return ReadEnumValue(type, value, target);
        case FieldKind::Vector2: {
            float xy[2];
            if (!ReadFloats(value, xy, 2))
                return Expected("expected [x, y]", value);
            *static_cast<Vector2*>(target) = {xy[0], xy[1]};
            return std::nullopt;
        }
        case FieldKind::Vector3: {
            float xyz[3];
            if (!ReadFloats(value, xyz, 3))
                return Expected("expected [x, y, z]", value);
            *static_cast<Vector3*>(target) = {xyz[0], xyz[1], xyz[2]};
            return std::nullopt;
        }
        case FieldKind::Color: {
            float rgba[4];
            Color& color = *static_cast<Color*>(target);
            // The array form is tried first. When it fails, ReadHexColor refuses whatever is no
            // string and writes the color only on success, so a bad value leaves the old color in
            // place.
            if (ReadFloats(value, rgba, 4))
                color = {rgba[0], rgba[1], rgba[2], rgba[3]};
            else if (!ReadHexColor(value, color))
                return Expected("expected [r, g, b, a] or \"#RRGGBB[AA]\"", value);
            return std::nullopt;
        }
        case FieldKind::Curve:
            return ReadCurveValue(value, *static_cast<Curve*>(target));
        case FieldKind::List:
            return ReadListValue(type, value, target, at, references);
        case FieldKind::ObjectRef:
        case FieldKind::AssetRef:
            return ReadReferenceValue(type, value, target, at, references);
    }
    // Reached by a kind that has no case above, which makes it a content error instead of a field
    // silently left unset.
    return FieldProblem{"", "this kind of field cannot be read from content"};
}

void ReadFields(Object& target, const TypeInfo& type, const Json& fields, const ContentError& at,
                ReferenceResolver& references, ContentErrors& errors) {
    // Without an object there are no members to go through, so one error is placed at the type's
    // name alone.
    if (!fields.is_object()) {
        errors.push_back({at.file, at.objectPath, type.name,
                          "expected the fields as {\"_name\": value, ...}, got " + Describe(fields)});
        return;
    }
    // Each member is read on its own and a problem does not stop the loop, so one pass reports all
    // bad fields. Registered fields that the JSON leaves out are not touched.
    for (const auto& item : fields.items()) {
        ContentError where{at.file, at.objectPath, type.name + "." + item.key(), ""};
        const FieldInfo* field = type.FindField(item.key());
        if (!field) {
            where.message = "unknown field";
            errors.push_back(std::move(where));
            continue;
        }
        // `where` serves twice: as the place given to the resolver while reading, then as the
        // error itself. A bad third entry turns "UnitAttack._targets" into
        // "UnitAttack._targets[2]".
        if (auto problem = ReadFieldValue(*field->type, item.value(), field->access(target), where, references)) {
            where.field += problem->where;
            where.message = std::move(problem->message);
            errors.push_back(std::move(where));
        }
    }
}

void CheckRequiredFields(Object& target, const TypeInfo& type, const ContentError& at, ContentErrors& errors) {
    for (const FieldInfo* field : type.AllFields()) {
        if (!field->required)
            continue;
        const FieldType& kind = *field->type;
        void* value = field->access(target);
        // Must be spelled the way ReadFields spells it, or the search below finds no match and the
        // field is reported twice.
        const std::string name = type.name + "." + field->name;
        // A reference that failed to read has its error already; it is left null because of that one.
        const bool reported = std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) {
            // The "[" keeps names apart that begin alike: an error at "_targets[0]" does not count
            // for a field "_target". One reported entry is enough to skip the null check for its
            // whole list.
            return e.file == at.file && e.objectPath == at.objectPath &&
                   (e.field == name || e.field.starts_with(name + "["));
        });
        if (reported)
            continue;
        // `getRef` tells reference fields from the others. A required field that is neither a
        // reference nor a list of references adds no error.
        if (kind.getRef) {
            if (kind.getRef(value) == nullptr)
                errors.push_back({at.file, at.objectPath, name, "the game needs this reference, and it is null"});
        } else if (kind.kind == FieldKind::List && kind.element && kind.element->getRef) {
            // Only entries are checked, so an empty list passes. Each null entry gets an error of
            // its own.
            for (std::size_t i = 0; i < kind.size(value); ++i)
                if (kind.element->getRef(kind.at(value, i)) == nullptr)
                    errors.push_back({at.file, at.objectPath, name + "[" + std::to_string(i) + "]",
                                      "the game needs every entry of this list, and this one is null"});
        }
    }
}

}  // namespace engine
