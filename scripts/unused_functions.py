#!/usr/bin/env python3
"""The program's functions that nothing calls, from a build's object files.

  unused_functions.py BUILD_DIR     lists every function defined in an object
                                    of src/ that no object of the build (the
                                    program, the tools, the benchmarks, the
                                    tests) refers to; exits 1 when there is one

A function is defined where `nm` lists a global text symbol, and used where a
relocation of any object names it (calls, addresses taken, vtables, Qt's
generated meta code). Constructors and destructors count as one whatever
their variant (C1/C2, D0/D1/D2). Functions local to a file are left to the
compiler's -Wunused-function; inline functions and templates never reach an
object unless used. A build without objects (no checkout, no build) is
skipped (exit 77).
"""
import collections
import concurrent.futures
import os
import re
import subprocess
import sys

# A constructor's or destructor's variants under one name (a name that merely
# holds such letters may merge with another: that can hide an unused one,
# never report a used one).
VARIANT = re.compile(r'(C[123]|D[012])(E|I)')
RELOCATION = re.compile(r'[0-9a-f]+')


def objects(root):
    for folder, _, files in os.walk(root):
        for f in files:
            if f.endswith('.o'):
                yield os.path.join(folder, f)


def read(o):
    """An object's global symbols and relocations, as nm and readelf list them."""
    symbols = subprocess.run(['nm', '--defined-only', '-g', o], capture_output=True, text=True, check=True).stdout
    relocations = subprocess.run(['readelf', '-rW', o], capture_output=True, text=True, check=True).stdout
    return o, symbols, relocations


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = sys.argv[1]
    found = list(objects(root))
    if not found:
        print('unused_functions.py: no object files under ' + root, file=sys.stderr)
        return 77
    defined = {}
    used = collections.Counter()
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for o, symbols, relocations in pool.map(read, found):
            if (os.sep + 'src' + os.sep) in o and '_autogen' not in o:
                for line in symbols.splitlines():
                    p = line.split()
                    if len(p) == 3 and p[1] == 'T':
                        defined[p[2]] = o
            for line in relocations.splitlines():
                p = line.split(None, 5)
                if len(p) >= 5 and RELOCATION.fullmatch(p[0]):
                    used[VARIANT.sub(r'Cx\2', p[4])] += 1
    unused = sorted(s for s in defined if s != 'main' and used[VARIANT.sub(r'Cx\2', s)] == 0)
    if not unused:
        return 0
    names = subprocess.run(['c++filt'], input='\n'.join(unused), capture_output=True, text=True).stdout.splitlines()
    for name, symbol in zip(names, unused):
        print('%s: %s is called by nothing' % (os.path.relpath(defined[symbol], root), name))
    return 1


if __name__ == '__main__':
    sys.exit(main())
