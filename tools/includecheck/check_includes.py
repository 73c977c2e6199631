#!/usr/bin/env python3
"""Fails when an include points up the layer order, up the folder order of engine/core, or
closes a circle of includes between source folders.

Layers, lowest first: platform, engine/core, engine/presentation, publisher, game, app.
engine/core folders, lowest first: base, files, display, assets, scene, screens, runtime.
Usage: check_includes.py [ROOT]
"""
import os
import re
import sys

LAYERS = ["platform", "engine/core", "engine/presentation", "publisher", "game", "app"]
CORE_ORDER = ["base", "files", "display", "assets", "scene", "screens", "runtime"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    for rank in range(len(LAYERS) - 1, -1, -1):
        top = LAYERS[rank]
        if path == top or path.startswith(top + "/"):
            return rank
    return None


def core_rank(folder):
    if not folder.startswith("engine/core/"):
        return None
    part = folder[len("engine/core/"):].split("/")[0]
    return CORE_ORDER.index(part) if part in CORE_ORDER else None


def source_files(root):
    for top in LAYERS:
        base = os.path.join(root, top)
        if top == "engine/core" or top == "engine/presentation":
            continue  # walked as part of "engine"
        for dirpath, _, names in os.walk(base):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(dirpath, name), root)
    for dirpath, _, names in os.walk(os.path.join(root, "engine")):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(dirpath, name), root)


def strongly_connected(graph):
    index, low, stack, on_stack, out = {}, {}, [], set(), []
    counter = [0]

    def visit(start):
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, it = work[-1]
            advanced = False
            for nxt in it:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter[0]
                    counter[0] += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph.get(nxt, ())))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                comp = []
                while True:
                    n = stack.pop()
                    on_stack.discard(n)
                    comp.append(n)
                    if n == node:
                        break
                if len(comp) > 1:
                    out.append(sorted(comp))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return out


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.getcwd())
    problems = []
    graph = {}
    edges = {}
    files = set(source_files(root))
    for path in sorted(files):
        folder = os.path.dirname(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            if layer_of(target) is None:
                continue  # a system or test header
            where = f"{path}:{number}: includes {target}"
            if target not in files:
                problems.append(f"{where}: no such file")
                continue
            tfolder = os.path.dirname(target)
            if layer_of(target) > layer_of(path):
                problems.append(f"{where}: up the layer order")
            ra, rb = core_rank(folder), core_rank(tfolder)
            if ra is not None and rb is not None and rb > ra:
                problems.append(f"{where}: up the engine core's folder order")
            if tfolder != folder:
                graph.setdefault(folder, set()).add(tfolder)
                edges.setdefault((folder, tfolder), where)
    for comp in strongly_connected(graph):
        members = set(comp)
        links = [w for (a, b), w in sorted(edges.items()) if a in members and b in members]
        problems.append("circle of includes between " + ", ".join(comp) + ":\n    " + "\n    ".join(links))
    for p in problems:
        print(p)
    print(f"{len(files)} files checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
