"""What the asset generators share: writing their files under assets/, or checking that the committed files
are what they would write now."""

import os


def write_or_check(assets, files, check, same=None):
    """`files` maps paths under `assets` to their bytes. Writes those that differ, or with `check` writes
    nothing and returns the paths whose committed file differs (is missing or has other bytes). `same(rel,
    current, data)`, when given, decides whether a committed file already holds what would be written."""
    stale = []
    for rel, data in sorted(files.items()):
        full = os.path.join(assets, rel)
        try:
            with open(full, "rb") as f:
                current = f.read()
        except OSError:
            current = None
        if current == data or (current is not None and same and same(rel, current, data)):
            continue
        if check:
            stale.append(rel)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
    return stale
