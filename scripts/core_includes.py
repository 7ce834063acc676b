#!/usr/bin/env python3
"""The include graph of src/core between its folders.

  core_includes.py              folder dependencies and the pairs that include each other
  core_includes.py ORDER...     also every include of a folder that is not below it in ORDER
                                (lowest first); exits 1 when there is one

Only includes written "core/<folder>/<file>" count; a folder's own files are left out.
"""
import collections
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'core')
INCLUDE = re.compile(r'\s*#\s*include\s*"core/([^/"]+)/([^"]+)"')


def edges():
    found = collections.defaultdict(list)  # (from, to) -> ["file -> header"]
    for folder, _, files in os.walk(ROOT):
        for name in sorted(files):
            if not name.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, ROOT)
            own = rel.split(os.sep)[0]
            with open(path, encoding='utf-8', errors='replace') as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if m and m.group(1) != own:
                        found[(own, m.group(1))].append(f'{rel} -> {m.group(1)}/{m.group(2)}')
    return found


def main(order):
    found = edges()
    deps = collections.defaultdict(set)
    for a, b in found:
        deps[a].add(b)
    print('folder dependencies:')
    for a in sorted(deps):
        print(f'  {a} -> {" ".join(sorted(deps[a]))}')
    mutual = sorted((a, b) for a, b in found if a < b and (b, a) in found)
    print('folders including each other:' + ('' if mutual else ' none'))
    for a, b in mutual:
        print(f'  {a} <-> {b}')
        for x in sorted(found[(a, b)] + found[(b, a)]):
            print(f'    {x}')
    if not order:
        return 0
    rank = {f: i for i, f in enumerate(order)}
    against = []
    for (a, b), hits in sorted(found.items()):
        if a not in rank or b not in rank:
            against += [f'{h} (folder not in the order)' for h in hits]
        elif rank[b] >= rank[a]:
            against += hits
    print('includes against the order ' + ' < '.join(order) + ':' + ('' if against else ' none'))
    for x in against:
        print(f'  {x}')
    return 1 if against else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
