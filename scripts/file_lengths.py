#!/usr/bin/env python3
"""Every source file the repository holds stays readable in one sitting.

  file_lengths.py [LIMIT]    lists the program's, tests', tools' and scripts'
                             files longer than LIMIT lines (default 1000);
                             exits 1 when there is one, 77 outside a git checkout

The files are what git tracks or would track under the source folders, so a
file added later is held to the limit without being named anywhere.
"""
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
FOLDERS = ['src', 'tests', 'tools', 'scripts', 'bench', 'fuzz']
SOURCE = ('.cpp', '.h', '.py', '.sh', '.cmake', 'CMakeLists.txt')


def tracked():
    try:
        out = subprocess.run(['git', '-C', ROOT, 'ls-files', '-z', '--cached', '--others', '--exclude-standard', '--', *FOLDERS],
                             check=True, capture_output=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return [p for p in out.decode('utf-8', 'replace').split('\0') if p.endswith(SOURCE)]


def main(args):
    limit = int(args[0]) if args else 1000
    files = tracked()
    if files is None:
        print('not a git checkout: nothing to enumerate')
        return 77
    long = []
    for rel in files:
        path = os.path.join(ROOT, rel)
        if not os.path.isfile(path):
            continue  # deleted in the work tree, not yet committed
        with open(path, 'rb') as f:
            lines = sum(1 for _ in f)
        if lines > limit:
            long.append((lines, rel))
    print(f'{len(files)} source files; longer than {limit} lines:' + ('' if long else ' none'))
    for lines, rel in sorted(long, reverse=True):
        print(f'  {lines:6} {rel}')
    return 1 if long else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
