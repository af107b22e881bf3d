"""Tests of scripts/unit_portraits.py on small made-up meshes: where a part lands, which part hides which, its
colour, and what a bad mesh file is told. Run: python3 tests/scripts/UnitPortraitsTest.py REPOSITORY"""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(sys.argv.pop(1) if len(sys.argv) > 1 else ".", "scripts"))
import unit_portraits  # noqa: E402

SIZE, METRES, FEET_AT = 64, 3.0, 0.9


def portrait(*parts):
    with tempfile.NamedTemporaryFile("w", suffix=".mesh.json", delete=False) as f:
        json.dump({"parts": list(parts)}, f)
    try:
        return unit_portraits.render(f.name, SIZE, METRES, FEET_AT)
    finally:
        os.unlink(f.name)


def opaque(rgba):
    return [(x, y) for y in range(SIZE) for x in range(SIZE) if rgba[(y * SIZE + x) * 4 + 3] == 255]


def pixel(rgba, x, y):
    return tuple(rgba[(y * SIZE + x) * 4:(y * SIZE + x) * 4 + 4])


class UnitPortraitsTest(unittest.TestCase):
    def test_the_unit_faces_the_camera_from_its_right_standing_on_its_feet_row(self):
        # The camera looks at the unit's front (+z): its right hand (+x) shows on the viewer's left.
        rows = [
            {"at": [0.8, 1, 0], "left_of_centre": True},
            {"at": [-0.8, 1, 0], "left_of_centre": False},
        ]
        for row in rows:
            with self.subTest(at=row["at"]):
                drawn = opaque(portrait({"primitive": "Sphere", "position": row["at"], "scale": [0.5, 0.5, 0.5]}))
                mean_x = sum(x for x, _ in drawn) / len(drawn)
                self.assertEqual(mean_x < SIZE / 2, row["left_of_centre"], mean_x)
        # A post of 2 m from the ground up: its foot on the feet row, about 2 m of pixels tall.
        drawn = opaque(portrait({"primitive": "Cylinder", "position": [0, 1, 0], "scale": [0.3, 2, 0.3]}))
        bottom, top = max(y for _, y in drawn), min(y for _, y in drawn)
        self.assertAlmostEqual(bottom, FEET_AT * SIZE, delta=2)
        self.assertAlmostEqual((bottom - top) * METRES / SIZE, 2, delta=0.3)

    def test_the_nearest_part_hides_the_others_whatever_their_order(self):
        front = {"primitive": "Box", "position": [0, 1, 0.5], "scale": [0.6, 0.6, 0.2], "color": [1, 0, 0, 1]}
        back = {"primitive": "Box", "position": [0, 1, -0.5], "scale": [1.2, 1.2, 0.2], "color": [0, 1, 0, 1]}
        centre_y = int(SIZE / 2 + (FEET_AT - 0.5) * SIZE - SIZE / METRES)
        for parts in ([front, back], [back, front]):
            with self.subTest(first=parts[0]["color"]):
                r, g, _, a = pixel(portrait(*parts), SIZE // 2, centre_y)
                self.assertEqual(a, 255)
                self.assertGreater(r, g)

    def test_a_part_that_takes_the_renderers_colour_is_in_the_team_colour(self):
        rgba = portrait({"primitive": "Capsule", "position": [0, 1, 0], "scale": [1, 2, 1], "takesRendererColor": True,
                         "color": [1, 0, 0, 1]})
        r, g, b, _ = pixel(rgba, *opaque(rgba)[len(opaque(rgba)) // 2])
        self.assertGreater(b, r)
        self.assertGreater(b, g)

    def test_a_bad_mesh_file_is_named_with_the_part_and_field(self):
        rows = [
            {"parts": [{"primitive": "Box"}, {"position": [0, 0, 0]}], "message": "parts[1].primitive: missing"},
            {"parts": [{"primitive": "Torus"}], "message": "parts[0]: no portrait shape for the primitive 'Torus'"},
            {"parts": [], "message": "parts: no part to draw"},
        ]
        for row in rows:
            with self.subTest(message=row["message"]):
                with self.assertRaises(ValueError) as caught:
                    portrait(*row["parts"])
                self.assertIn(".mesh.json: " + row["message"], str(caught.exception))


if __name__ == "__main__":
    unittest.main()
