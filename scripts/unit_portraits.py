"""Portraits of units for the UI atlas, drawn from their mesh files (assets/Meshes/*.mesh.json).

A mesh is primitives that each fill the unit cube centred on their origin (as the game's renderer builds them),
scaled, then rotated (Euler degrees: yaw about y, pitch about x, roll about z), then moved. Every pixel casts a ray
of an orthographic camera that looks at the unit's front from its right and a little above; the nearest hit of
every part's shape is kept in a z-buffer and lit by one light and some ambient. Python's standard library only,
and every sum runs in the same order, so the portrait is the same on every machine.
"""
import json
import math

# The team colour of the parts that take the renderer's colour: the player's blue, as the lobby and battle paint it.
TEAM_COLOUR = (0.2, 0.42, 0.95)
YAW, PITCH = 30.0, 18.0
LIGHT = (-0.45, 0.75, 0.5)
AMBIENT = 0.42
SAMPLES = 2  # rays a pixel along each side: the edges are softened


def normalize(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def rotation(degrees):
    """The matrix of yaw(y) * pitch(x) * roll(z), as the engine's Quaternion.Euler composes them; rows."""
    x, y, z = (math.radians(d) for d in degrees)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))

    def mul(a, b):
        return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))
    return mul(mul(ry, rx), rz)


def roots(a, b, c):
    if abs(a) < 1e-12:
        return [] if abs(b) < 1e-12 else [-c / b]
    d = b * b - 4 * a * c
    if d < 0:
        return []
    s = math.sqrt(d)
    return [(-b - s) / (2 * a), (-b + s) / (2 * a)]


def hit_box(o, d):
    near, far, normal = -math.inf, math.inf, None
    for axis in range(3):
        if abs(d[axis]) < 1e-12:
            if abs(o[axis]) > 0.5:
                return None
            continue
        t0, t1 = (-0.5 - o[axis]) / d[axis], (0.5 - o[axis]) / d[axis]
        sign = -1 if t0 < t1 else 1
        if sign > 0:
            t0, t1 = t1, t0
        if t0 > near:
            near, normal = t0, tuple(sign if i == axis else 0 for i in range(3))
        far = min(far, t1)
    return (near, normal) if near <= far else None


def ellipsoid(o, d, centre_y, half_height, keep):
    """Hits of an ellipsoid of radius 0.5 across and half_height up; keep(y) picks the part of it that counts."""
    k = 0.5 / half_height
    oy, dy = (o[1] - centre_y) * k, d[1] * k
    hits = []
    for t in roots(d[0] ** 2 + dy ** 2 + d[2] ** 2, 2 * (o[0] * d[0] + oy * dy + o[2] * d[2]),
                   o[0] ** 2 + oy ** 2 + o[2] ** 2 - 0.25):
        p = tuple(o[i] + t * d[i] for i in range(3))
        if keep(p[1]):
            hits.append((t, (p[0], (p[1] - centre_y) * k * k, p[2])))
    return hits


def side(o, d, radius_at, slope, low, high):
    """Hits of a surface turned about y whose radius at height y is radius_at(y), between low and high."""
    r0 = radius_at(o[1])
    hits = []
    for t in roots(d[0] ** 2 + d[2] ** 2 - (slope * d[1]) ** 2, 2 * (o[0] * d[0] + o[2] * d[2]) - 2 * r0 * slope * d[1],
                   o[0] ** 2 + o[2] ** 2 - r0 * r0):
        p = tuple(o[i] + t * d[i] for i in range(3))
        if low <= p[1] <= high and radius_at(p[1]) >= 0:
            hits.append((t, (p[0], radius_at(p[1]) * -slope, p[2])))
    return hits


def disc(o, d, y, facing):
    if abs(d[1]) < 1e-12:
        return []
    t = (y - o[1]) / d[1]
    if (o[0] + t * d[0]) ** 2 + (o[2] + t * d[2]) ** 2 > 0.25:
        return []
    return [(t, (0, facing, 0))]


def hits_of(primitive, o, d):
    if primitive == "Box":
        hit = hit_box(o, d)
        return [hit] if hit else []
    if primitive == "Sphere":
        return ellipsoid(o, d, 0, 0.5, lambda y: True)
    if primitive == "Cylinder":
        return side(o, d, lambda y: 0.5, 0, -0.5, 0.5) + disc(o, d, 0.5, 1) + disc(o, d, -0.5, -1)
    if primitive == "Cone":
        return side(o, d, lambda y: (0.5 - y) / 2, -0.5, -0.5, 0.5) + disc(o, d, -0.5, -1)
    if primitive == "Capsule":
        return (side(o, d, lambda y: 0.5, 0, -0.25, 0.25) + ellipsoid(o, d, 0.25, 0.25, lambda y: y >= 0.25)
                + ellipsoid(o, d, -0.25, 0.25, lambda y: y <= -0.25))
    raise AssertionError(primitive)


SHAPES = ("Box", "Sphere", "Cylinder", "Cone", "Capsule")


class Part:
    def __init__(self, part):
        self.primitive = part["primitive"]
        if self.primitive not in SHAPES:
            raise ValueError(f"no portrait shape for the primitive {self.primitive!r}")
        self.position = tuple(part.get("position", (0, 0, 0)))
        self.rotation = rotation(part.get("rotation", (0, 0, 0)))
        self.scale = tuple(part.get("scale", (1, 1, 1)))
        colour = TEAM_COLOUR if part.get("takesRendererColor") else tuple(part.get("color", (1, 1, 1, 1)))[:3]
        self.colour = colour

    def to_local(self, v, is_point):
        if is_point:
            v = tuple(v[i] - self.position[i] for i in range(3))
        r = self.rotation
        # The inverse of a rotation is its transpose.
        v = tuple(r[0][i] * v[0] + r[1][i] * v[1] + r[2][i] * v[2] for i in range(3))
        return tuple(v[i] / self.scale[i] for i in range(3))

    def normal_to_world(self, n):
        n = tuple(n[i] / self.scale[i] for i in range(3))
        r = self.rotation
        return normalize(tuple(dot(r[i], n) for i in range(3)))

    def corners(self):
        for sx in (-0.5, 0.5):
            for sy in (-0.5, 0.5):
                for sz in (-0.5, 0.5):
                    p = (sx * self.scale[0], sy * self.scale[1], sz * self.scale[2])
                    yield tuple(dot(self.rotation[i], p) + self.position[i] for i in range(3))

    def hit(self, origin, direction):
        o, d = self.to_local(origin, True), self.to_local(direction, False)
        found = [h for h in hits_of(self.primitive, o, d) if h[0] > 0]
        if not found:
            return None
        t, normal = min(found, key=lambda h: h[0])
        return t, self.normal_to_world(normal)


def load(mesh_file):
    """The parts of a mesh file; ValueError names the file, and the part and field that are wrong."""
    try:
        with open(mesh_file, encoding="utf-8") as f:
            mesh = json.load(f)
    except (OSError, ValueError) as e:
        raise ValueError(f"{mesh_file}: cannot be read: {e}") from e
    parts = []
    for index, part in enumerate(mesh.get("parts", []) if isinstance(mesh, dict) else []):
        try:
            parts.append(Part(part))
        except KeyError as e:
            raise ValueError(f"{mesh_file}: parts[{index}].{e.args[0]}: missing") from e
        except (TypeError, ValueError, IndexError) as e:
            raise ValueError(f"{mesh_file}: parts[{index}]: {e}") from e
    if not parts:
        raise ValueError(f"{mesh_file}: parts: no part to draw")
    return parts


def camera():
    yaw, pitch = math.radians(YAW), math.radians(PITCH)
    forward = normalize((-math.sin(yaw) * math.cos(pitch), -math.sin(pitch), -math.cos(yaw) * math.cos(pitch)))
    right = normalize(cross((0, 1, 0), forward))
    return forward, right, cross(forward, right)


def render(mesh_file, size, metres, feet_at):
    """RGBA rows of a size x size portrait: `metres` of the view across, the unit's feet `feet_at` of the way down."""
    parts = load(mesh_file)
    forward, right, up = camera()
    light = normalize(LIGHT)
    centre = (0.0, 0.0, 0.0)
    feet = (feet_at - 0.5) * metres
    fine = size * SAMPLES
    pixel = metres / fine
    depth = [math.inf] * (fine * fine)
    colour = [None] * (fine * fine)

    def to_screen(p):
        return ((dot(p, right)) / pixel + fine / 2, (feet - dot(p, up)) / pixel + fine / 2)

    for part in parts:
        xs, ys = zip(*(to_screen(c) for c in part.corners()))
        for py in range(max(0, int(min(ys))), min(fine, int(max(ys)) + 2)):
            for px in range(max(0, int(min(xs))), min(fine, int(max(xs)) + 2)):
                sx, sy = (px + 0.5 - fine / 2) * pixel, feet - (py + 0.5 - fine / 2) * pixel
                origin = tuple(centre[i] + right[i] * sx + up[i] * sy - forward[i] * 10 for i in range(3))
                hit = part.hit(origin, forward)
                if hit is None or hit[0] >= depth[py * fine + px]:
                    continue
                depth[py * fine + px] = hit[0]
                lit = AMBIENT + (1 - AMBIENT) * max(0.0, dot(hit[1], light))
                colour[py * fine + px] = tuple(min(1.0, c * lit) for c in part.colour)

    rgba = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            samples = [colour[(y * SAMPLES + j) * fine + x * SAMPLES + i] for j in range(SAMPLES) for i in range(SAMPLES)]
            drawn = [s for s in samples if s is not None]
            if not drawn:
                continue
            mean = [sum(s[k] for s in drawn) / len(drawn) for k in range(3)]
            rgba[(y * size + x) * 4:(y * size + x + 1) * 4] = bytes(
                [int(round(255 * c)) for c in mean] + [int(round(255 * len(drawn) / len(samples)))])
    return outlined(rgba, size)


def outlined(rgba, size):
    """A dark rim a pixel wide around the figure, so that it stands out of any card or ground behind it."""
    out = bytearray(rgba)
    for y in range(size):
        for x in range(size):
            i = (y * size + x) * 4
            if rgba[i + 3] == 255:
                continue
            around = max((rgba[((y + dy) * size + x + dx) * 4 + 3] for dy in (-1, 0, 1) for dx in (-1, 0, 1)
                          if 0 <= x + dx < size and 0 <= y + dy < size), default=0)
            rim = around * 0.85
            if rim <= rgba[i + 3]:
                continue
            a = rgba[i + 3] / 255
            # The figure's own edge pixel over the rim's dark colour.
            out[i:i + 4] = bytes([int(round(rgba[i + k] * a + 18 * (1 - a))) for k in range(3)] + [int(round(rim))])
    return out
