#!/usr/bin/env python3
"""The include graph of src/core (or another part of src) between its folders.

  core_includes.py                     folder dependencies and the pairs that include each other
  core_includes.py ORDER...            also every include of a folder that is not below it in ORDER
                                       (lowest first); exits 1 when there is one
  core_includes.py ORDER... --declared FOLDER=DEP,DEP ...
                                       also every include of a folder that is neither its own nor of
                                       a folder it declares (directly or through a declared folder)
  core_includes.py --root gui --over core ORDER...
                                       the same for src/gui, which may include all of src/core

Every include is resolved, whatever its form: "core/<folder>/<file>" from src,
a name relative to the including file ("x.h", "../plan/x.h"), and the same in
angle brackets. An include that leaves the part (src/core, unless --root says
otherwise) is against every order, except into a part named by --over.
"""
import collections
import os
import re
import sys

SRC = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src'))
ROOT = os.path.join(SRC, 'core')
OVER = []  # parts of src the checked part sits on: includes into them are in order
INCLUDE = re.compile(r'\s*#\s*include\s*["<]([^">]+)[">]')


def resolve(including, name):
    """The folder of core an include names (None for a system header), or '!' plus the path for one
    that leaves core."""
    candidates = [os.path.normpath(os.path.join(os.path.dirname(including), name)),
                  os.path.normpath(os.path.join(SRC, name))]
    for path in candidates:
        if os.path.isfile(path):
            rel = os.path.relpath(path, ROOT)
            if rel.startswith('..'):
                outside = os.path.relpath(path, SRC)
                return None if outside.split(os.sep)[0] in OVER else '!' + outside
            return rel.split(os.sep)[0]
    return None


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
                    if not m:
                        continue
                    to = resolve(path, m.group(1))
                    if to is not None and to != own:
                        found[(own, to)].append(f'{rel} -> {m.group(1)}')
    return found


def closure(declared):
    seen = {}

    def reach(f, path=()):
        if f in seen:
            return seen[f]
        out = set()
        for d in declared.get(f, ()):
            if d in path:
                continue
            out.add(d)
            out |= reach(d, path + (f,))
        seen[f] = out
        return out
    return {f: reach(f) for f in declared}


def main(args):
    global ROOT
    while args[:1] in (['--root'], ['--over']):
        if args[0] == '--root':
            ROOT = os.path.join(SRC, args[1])
        else:
            OVER.append(args[1])
        args = args[2:]
    declared = {}
    if '--declared' in args:
        i = args.index('--declared')
        for item in args[i + 1:]:
            folder, _, deps = item.partition('=')
            declared[folder] = [d for d in deps.split(',') if d]
        args = args[:i]
    order = args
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
        if b.startswith('!'):
            against += [f'{h} (leaves {os.path.basename(ROOT)})' for h in hits]
        elif a not in rank or b not in rank:
            against += [f'{h} (folder not in the order)' for h in hits]
        elif rank[b] >= rank[a]:
            against += hits
    print('includes against the order ' + ' < '.join(order) + ':' + ('' if against else ' none'))
    for x in against:
        print(f'  {x}')
    undeclared = []
    if declared:
        reach = closure(declared)
        for (a, b), hits in sorted(found.items()):
            if b.startswith('!') or a not in reach:
                continue
            if b not in reach[a]:
                undeclared += [f'{h} ({a} does not declare {b})' for h in hits]
        print('includes of folders not declared:' + ('' if undeclared else ' none'))
        for x in undeclared:
            print(f'  {x}')
    return 1 if against or undeclared else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
