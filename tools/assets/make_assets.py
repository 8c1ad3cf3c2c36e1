#!/usr/bin/env python3
"""Makes every packaged model and icon of the game under assets/.

    tools/assets/make_assets.py [--out ROOT]      write the files below ROOT (default: the repository)
    tools/assets/make_assets.py --check           make everything in a temporary folder and compare it
                                                  byte for byte with the committed files
    tools/assets/make_assets.py --preview DIR [--only TEXT]
                                                  also draw contact sheets of the models into DIR

Standard library only, and deterministic: the same sources give the same bytes.
"""

import argparse
import filecmp
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import crops  # noqa: E402
import buildings  # noqa: E402
import icons  # noqa: E402
import items  # noqa: E402
import misc  # noqa: E402
import wild  # noqa: E402
from kit import fresh_materials  # noqa: E402
from gltf import glb_bytes  # noqa: E402
from raster import png_bytes, render, sheet  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))


def _alone(fn):
    def build():
        fresh_materials()
        return fn()
    return build


def model_builders():
    out = {}
    for module in (crops, buildings, wild, items, misc):
        for path, fn in module.all_models().items():
            if path in out:
                raise ValueError("two builders for " + path)
            out[path] = _alone(fn)
    return out


def write(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def make(root, preview=None, only=None):
    builders = model_builders()
    models = {}
    for rel in sorted(builders):
        node = builders[rel]()
        models[rel] = node
        write(root, rel, glb_bytes(node))
    drawn = icons.all_icons(models)
    for rel, img in sorted(drawn.items()):
        write(root, rel, png_bytes(img))
    if preview:
        os.makedirs(preview, exist_ok=True)
        with open(os.path.join(preview, "icons.png"), "wb") as f:
            f.write(png_bytes(sheet([drawn[k] for k in sorted(drawn)], 10, "8a7458")))
        chosen = [rel for rel in sorted(models) if not only or only in rel]
        for start in range(0, len(chosen), 24):
            imgs = [render(models[rel], 160, ssaa=2) for rel in chosen[start:start + 24]]
            name = os.path.join(preview, "sheet_%02d.png" % (start // 24))
            with open(name, "wb") as f:
                f.write(png_bytes(sheet(imgs, 6)))
            print(name, ":", ", ".join(os.path.basename(r) for r in chosen[start:start + 24]))
    return sorted(builders) + sorted(icons.all_icons_paths())


def check():
    with tempfile.TemporaryDirectory() as tmp:
        made = make(tmp)
        bad = []
        for rel in made:
            committed = os.path.join(REPO, rel)
            if not os.path.exists(committed) or not filecmp.cmp(os.path.join(tmp, rel), committed, shallow=False):
                bad.append(rel)
        if bad:
            print("assets differ from their generator (run tools/assets/make_assets.py):")
            for rel in bad:
                print("  " + rel)
            return 1
        print("%d assets match their generator" % len(made))
        return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=REPO)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--preview")
    ap.add_argument("--only")
    args = ap.parse_args()
    if args.check:
        return check()
    make(args.out, args.preview, args.only)
    return 0


if __name__ == "__main__":
    sys.exit(main())
