#!/usr/bin/env python3
"""Ask gfortran what its list-directed READ makes of a given input.

Used while developing src/core/record_reader.cpp to settle what is accepted
and what each form yields; the unit tests carry the answers as literal
expectations and never run gfortran themselves.

Each case is (content, statements): `content` is written verbatim to a file,
`statements` is a list of READ statements run in order on one unit.  A
statement is a blank-separated list of item types:
    i      default integer           (starts as -7777)
    r      double precision          (starts as -7777.5)
    cN     character(len=N)          (starts as 'init')
    aN     fixed-format A-edit read of one record into character(len=N)
    -      (alone) a READ with no items
Statements are separated by ';' on the command line.
Output per statement: the values after the read, or the iostat/iomsg.

Usage: reader_gfortran_probe.py            (runs the built-in cases)
       reader_gfortran_probe.py 'i r' 'content with \\n escapes'
"""
import os
import subprocess
import sys
import tempfile


def fortran_program(statements):
    decls, body = [], []
    for s, stmt in enumerate(statements):
        kinds = stmt.split()
        if kinds == ["-"]:
            # A READ with no items: skips one record.
            body.append("read(10, *, iostat=ios, iomsg=msg)")
            body.append(f"if (ios /= 0) then")
            body.append(f"  write(*,'(A,I0,A,A)') 'stmt {s}: iostat=', ios, ' ', trim(msg)")
            body.append(f"  stop")
            body.append(f"end if")
            body.append(f"write(*,'(A)') 'stmt {s}: -'")
            continue
        names = []
        for k, kind in enumerate(kinds):
            name = f"v{s}_{k}"
            names.append(name)
            if kind == "i":
                decls.append(f"integer :: {name} = -7777")
            elif kind == "r":
                decls.append(f"double precision :: {name} = -7777.5d0")
            elif kind[0] in "ca":
                decls.append(f"character(len={int(kind[1:])}) :: {name} = 'init'")
            else:
                raise ValueError(kind)
        if kinds[0][0] == "a":
            fmt = f"'(A{int(kinds[0][1:])})'"
        else:
            fmt = "*"
        body.append(f"read(10, {fmt}, iostat=ios, iomsg=msg) " + ", ".join(names))
        body.append(f"if (ios /= 0) then")
        body.append(f"  write(*,'(A,I0,A,A)') 'stmt {s}: iostat=', ios, ' ', trim(msg)")
        body.append(f"  stop")
        body.append(f"end if")
        body.append(f"write(*,'(A)',advance='no') 'stmt {s}:'")
        for kind, name in zip(kinds, names):
            if kind == "i":
                body.append(f"write(*,'(A,I0)',advance='no') ' ', {name}")
            elif kind == "r":
                body.append(f"write(*,'(A,ES25.17E3)',advance='no') ' ', {name}")
            else:
                body.append(f"write(*,'(A,A,A)',advance='no') ' [', {name}, ']'")
        body.append("write(*,*)")
    return "\n".join(
        ["program probe", "implicit none", "integer :: ios", "character(len=200) :: msg"]
        + decls
        + ["open(10, file='data.txt', status='old', action='read')"]
        + body
        + ["end program probe", ""])


def probe(content, statements, workdir):
    with open(os.path.join(workdir, "probe.f90"), "w") as f:
        f.write(fortran_program(statements))
    with open(os.path.join(workdir, "data.txt"), "wb") as f:
        f.write(content.encode("latin-1"))
    subprocess.run(["gfortran", "-o", "probe", "probe.f90"], cwd=workdir, check=True)
    out = subprocess.run(["./probe"], cwd=workdir, capture_output=True, text=True)
    return out.stdout + out.stderr


CASES = [
    ("1 2.5 3\n", ["i r i"]),
]


def main():
    with tempfile.TemporaryDirectory() as workdir:
        if len(sys.argv) == 3:
            content = sys.argv[2].encode().decode("unicode_escape")
            stmts = sys.argv[1].split(";")
            print(probe(content, stmts, workdir), end="")
            return
        for content, stmts in CASES:
            print(repr(content), stmts)
            print("   ", probe(content, stmts, workdir).replace("\n", "\n    "))


if __name__ == "__main__":
    main()
