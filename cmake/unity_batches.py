#!/usr/bin/env python3
"""Splits the sources of each target into the batches of the unity build and writes them.

  unity_batches.py <manifest> <source root> <output folder>
  unity_batches.py --explain <manifest> <source root>

The manifest (written by cmake/VantrelBuild.cmake) has one line per target:
  <target>|<batch size>|<SORTED or REVERSED>|<source>;<source>;...
with the sources as absolute paths. For each target the script writes
<output folder>/<target>/batch_<n>.cpp, each including its sources by their path from the
source root, and prints one line per target, "<target>|<batch file>,<batch file>,...", for
CMake to read. A batch file is rewritten only when its text changes, so a configure run
that changes nothing rebuilds nothing. With --explain it writes nothing and prints why each
batch was started beside the open ones (the names that kept a source out of them) and which
names split most, for build/<tree>/unity/manifest.txt.

The sources of a batch are one translation unit, so a name that one source gives its own
(in an anonymous namespace, as a static function or variable, by a using-declaration or a
macro) would meet the others: a second definition stops the build, a use of another
declaration of that name becomes ambiguous, and an overload of it may be chosen in place of
the one meant. A batch therefore never holds two sources of which one has such a name and
the other mentions it (or the other's headers declare it), and a source with a
using-directive at namespace scope ("using namespace x;") or the X11 headers' macros is
followed only by sources that have the same. The sources stay in path order, so a batch
holds neighbours (which share the most headers); a source that may not join the batch of
its neighbours goes into one of the few batches still open after it, or starts one.
"""
import os
import re
import sys

KEYWORDS = {
    "alignas", "alignof", "asm", "auto", "bool", "break", "case", "catch", "char", "char8_t",
    "char16_t", "char32_t", "class", "concept", "const", "consteval", "constexpr", "constinit",
    "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default",
    "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
    "false", "final", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
    "namespace", "new", "noexcept", "nullptr", "operator", "override", "private", "protected",
    "public", "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof",
    "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
    "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned",
    "using", "virtual", "void", "volatile", "wchar_t", "while",
}
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# Comments, string and character literals (raw strings first), and preprocessor lines.
LEXEMES = re.compile(
    r'R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/',
    re.S,
)
DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_][A-Za-z0-9_]*)", re.M)
PREPROCESSOR = re.compile(r"^\s*#[^\n]*(?:\\\n[^\n]*)*", re.M)


def code_of(text):
    """The text without comments, literals and preprocessor lines (newlines kept)."""
    text = LEXEMES.sub(lambda m: "\n" * m.group(0).count("\n") if m.group(0).startswith("/") else '""', text)
    return PREPROCESSOR.sub("", text)


def declared_name(statement):
    """The name a declaration at namespace scope introduces, or None."""
    words = statement.split()
    if not words:
        return None
    if words[0] == "template":
        # Skip the template parameter list.
        depth, cut = 0, None
        for index, char in enumerate(statement):
            if char == "<":
                depth += 1
            elif char == ">":
                depth -= 1
                if depth == 0:
                    cut = index + 1
                    break
        if cut is None:
            return None
        return declared_name(statement[cut:])
    kind = re.match(r"\s*(?:enum\s+(?:class|struct)\s+|struct\s+|class\s+|union\s+|enum\s+)([A-Za-z_]\w*)", statement)
    if kind:
        return kind.group(1)
    alias = re.match(r"\s*using\s+([A-Za-z_]\w*)\s*=", statement)
    if alias:
        return alias.group(1)
    declaration = re.match(r"\s*using\s+(?:typename\s+)?[\w:]*::([A-Za-z_]\w*)\s*$", statement)
    if declaration:
        return declaration.group(1)
    if words[0] in ("using", "namespace", "static_assert", "extern", "friend"):
        return None
    # The identifier before the first "(", "=", "{", "[" outside angle brackets: a function's
    # or a variable's name (typedef: the last identifier).
    if words[0] == "typedef":
        names = IDENTIFIER.findall(statement)
        return names[-1] if names else None
    depth = 0
    for index, char in enumerate(statement):
        if char == "<":
            depth += 1
        elif char == ">":
            depth = max(0, depth - 1)
        elif depth == 0 and char in "(={[":
            before = statement[:index].rstrip()
            match = re.search(r"(::)?\s*(~?[A-Za-z_]\w*)$", before)
            if not match or match.group(1) or match.group(2) in KEYWORDS or match.group(2).startswith("~"):
                return None
            return match.group(2)
    names = IDENTIFIER.findall(statement)
    return names[-1] if names and names[-1] not in KEYWORDS else None


def own_names(code, everything=False):
    """The names the source declares for itself at namespace scope (in an anonymous
    namespace, static, or a constant), the names its using-declarations bring into a
    namespace, the namespaces of its using-directives there, the namespaces it opens (by
    their full names), and per name it keeps (scope, name) with scope the innermost named
    namespace it is in ("" for the global one): "scope::name" finds it. With
    everything, every name it declares at namespace scope goes into the names, namespaces
    too (what a header brings in)."""
    names, brought, directive, namespaces, scoped = set(), set(), set(), set(), set()
    enumerators = None  # where the list of an unscoped enum at namespace scope starts
    paths = []  # per namespace block: the full name of the namespace it is in
    stack = []  # one entry per open brace: True for a namespace block, else False
    anonymous = []  # per namespace block: whether it is anonymous
    statement = ""
    position = 0
    for match in re.finditer(r"[{};]", code):
        piece = code[position : match.start()]
        position = match.end()
        at_namespace_scope = all(stack)
        if at_namespace_scope:
            statement += piece
        char = match.group(0)
        if char == "{":
            head = " ".join(statement.split())
            if at_namespace_scope and re.fullmatch(r"(inline )?namespace( [\w:]+)?|extern \"\"", head):
                stack.append(True)
                anonymous.append(head.endswith("namespace"))
                opened = re.search(r"namespace ([\w:]+)$", head)
                path = paths[-1] if paths else ""
                if opened:
                    for part in (p for p in opened.group(1).split("::") if p):
                        path = f"{path}::{part}" if path else part
                        namespaces.add(path)
                paths.append(path)
            else:
                if at_namespace_scope:
                    record(statement, everything or any(anonymous), names, brought, scoped, scope_of(paths))
                    # The enumerators of an unscoped enum are names of the namespace too.
                    if re.fullmatch(r"(typedef )?enum( [A-Za-z_]\w*)?( : [\w: ]+)?", head):
                        enumerators = (match.end(), everything or any(anonymous))
                stack.append(False)
            if at_namespace_scope:
                statement = ""
        elif char == "}":
            if stack:
                if stack.pop():
                    anonymous.pop()
                    paths.pop()
                elif all(stack):
                    statement = ""  # a body or class ended the statement
                    if enumerators is not None:
                        start, kept = enumerators
                        if kept:
                            listed = re.findall(r"(?:^|,)\s*([A-Za-z_]\w*)", code[start : match.start()])
                            names.update(listed)
                            scoped.update((scope_of(paths), name) for name in listed)
                        enumerators = None
        elif at_namespace_scope:
            used = re.match(r"\s*using\s+namespace\s+([\w:]+)", statement)
            if used:
                directive.add(used.group(1))
            else:
                record(statement, everything or any(anonymous), names, brought, scoped, scope_of(paths))
            statement = ""
    if everything:
        names |= {path.rsplit("::", 1)[-1] for path in namespaces}
    return names, brought, directive, namespaces, scoped


def scope_of(paths):
    """The innermost named namespace of the open namespace blocks ("" for the global one)."""
    return paths[-1].rsplit("::", 1)[-1] if paths and paths[-1] else ""


def record(statement, anonymous, names, brought, scoped, scope):
    """Adds the name a namespace-scope declaration gives its own source (anything in an
    anonymous namespace, static functions and variables, constants: internal linkage) to
    names, and a name that a using-declaration brings into the namespace to brought."""
    text = " ".join(statement.split())
    if not text:
        return
    name = declared_name(text)
    if not name or name in KEYWORDS:
        return
    function = re.search(r"\b" + re.escape(name) + r"\s*\(", text) is not None
    if function and re.fullmatch(r"[A-Z][A-Z0-9_]*", name) and text.startswith(name):
        return  # a macro's use (TEST_F(...), BENCHMARK(...)), not a declaration
    if text.startswith("using "):
        brought.add(name)
    elif (
        anonymous
        or text.startswith("static ")
        or (re.match(r"(inline )?(constexpr|const)\b", text) and not function)
    ):
        for each in [name] + ([] if function else later_declarators(text)):
            names.add(each)
            scoped.add((scope, each))


def later_declarators(text):
    """The names of the declarators after the first of a variable declaration that declares
    several ("constexpr int kA = 1, kB = 2;"): each follows a comma outside brackets."""
    names, depth, start = [], 0, None
    for index, char in enumerate(text):
        if char in "<([{":
            depth += 1
        elif char in ">)]}":
            depth = max(0, depth - 1)
        elif char == "," and depth == 0:
            start = index + 1
            match = re.match(r"\s*[*&\s]*([A-Za-z_]\w*)\s*(?:[={\[]|$)", text[start:])
            if match and match.group(1) not in KEYWORDS:
                names.append(match.group(1))
    return names


QUALIFIER = re.compile(r"(?<![\w:])([A-Za-z_]\w*)\s*::")
MACRO_HEADERS = re.compile(r"^\s*#\s*include\s*<X11/", re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
HEADER_NAMES = {}  # header -> (names it declares at namespace scope, headers it includes)


def includes_of(path, text, root):
    """The project's headers that the text includes (by their path from the root, or from
    the including file's folder)."""
    found = []
    for name in INCLUDE.findall(text):
        for candidate in (os.path.join(os.path.dirname(path), name), os.path.join(root, name),
                          os.path.join(root, "engine", "include", name)):
            if os.path.isfile(candidate):
                found.append(os.path.normpath(candidate))
                break
    return found


def header_facts(path, root):
    if path not in HEADER_NAMES:
        HEADER_NAMES[path] = (set(), [], set())  # a cycle of includes ends here
        with open(path, encoding="utf-8", errors="replace") as file:
            text = file.read()
        names, brought, _, namespaces, _ = own_names(code_of(text), everything=True)
        HEADER_NAMES[path] = (names | brought | set(DEFINE.findall(text)), includes_of(path, text, root), namespaces)
    return HEADER_NAMES[path]


def declared_by_headers(path, text, root):
    """Every name that the project headers a source reaches declare at namespace scope, and
    the namespaces they open (full names)."""
    names, namespaces, seen = set(), set(), set()
    pending = includes_of(path, text, root)
    while pending:
        header = pending.pop()
        if header in seen:
            continue
        seen.add(header)
        declared, included, opened = header_facts(header, root)
        names |= declared
        namespaces |= opened
        pending.extend(included)
    return names, namespaces


# A gtest case's names: the suite of TEST and the case of each are only pasted into the name
# of the case's class, never looked up (TEST_F's and TEST_P's first argument is the fixture).
TEST_CASE = re.compile(r"\b(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,\s*\w+\s*\)")
# A name and what stands before it: "." or "->" (a member), "::" (qualified) or "..." (none).
MENTION = re.compile(r"(\.\.\.|->|\.|::)?\s*\b([A-Za-z_]\w*)")
BEFORE_QUALIFIER = re.compile(r"(?:([A-Za-z_]\w*)|(>))?\s*$")
NAMESPACE_ALIAS = re.compile(r"\bnamespace\s+([A-Za-z_]\w*)\s*=\s*[\w:\s]*?([A-Za-z_]\w*)\s*;")


def mentions_of(code):
    """The names the code may look up as they stand (unqualified), and the (scope, name)
    pairs of its qualified names ("scope::name", scope "" for "::name", a namespace alias
    read as the namespace it names). A name after "." or "->" (a member, a designated
    initialiser) or after a class template's "::" finds no name of a namespace; nor do a
    gtest case's names."""
    code = TEST_CASE.sub(lambda m: f"{m.group(1)}({m.group(2) if m.group(1) != 'TEST' else ''}, )", code)
    aliases = dict(NAMESPACE_ALIAS.findall(code))
    unqualified, qualified = set(), set()
    for match in MENTION.finditer(code):
        before, name = match.groups()
        if name in KEYWORDS or before in (".", "->"):
            continue
        if before != "::":
            unqualified.add(name)
            continue
        scope, template = BEFORE_QUALIFIER.search(code, max(0, match.start() - 120), match.start()).groups()
        if not template:
            scope = "" if scope is None or scope in KEYWORDS else scope  # "return ::name"
            qualified.add((aliases.get(scope, scope), name))
    return unqualified, qualified


def scan(path, root):
    with open(path, encoding="utf-8", errors="replace") as file:
        text = file.read()
    code = code_of(text)
    names, brought, directive, namespaces, scoped = own_names(code)
    headers, header_namespaces = declared_by_headers(path, text, root)
    # A namespace that the source opens and none of its headers does is its own too: a later
    # source would find its names there.
    for own in namespaces - header_namespaces:
        outer, _, name = own.rpartition("::")
        names.add(name)
        scoped.add((outer.rsplit("::", 1)[-1], name))
    macros = set(DEFINE.findall(text))
    names |= macros
    unqualified, qualified = mentions_of(code)
    qualifiers = set(QUALIFIER.findall(code))
    # The X11 headers define macros of everyday names (None, Status, Bool, Success): only
    # sources that include them too follow one that does, as for a using-directive.
    if MACRO_HEADERS.search(text):
        directive.add("<X11>")
    return Facts(
        names=names, scoped=scoped, macros=macros, brought=brought,
        tokens=set(IDENTIFIER.findall(code)) - KEYWORDS, unqualified=unqualified,
        qualified=qualified, directive=directive, headers=headers,
        namespaces=namespaces | header_namespaces, qualifiers=qualifiers,
    )


class Facts:
    """What the split needs to know of a source."""

    def __init__(self, **facts):
        self.names = facts["names"]  # kept to itself (macros too)
        self.scoped = facts["scoped"]  # (scope, name) per name kept: "scope::name" finds it
        self.macros = facts["macros"]  # defined by it: they replace any spelling of the name
        self.brought = facts["brought"]  # by using-declarations
        self.tokens = facts["tokens"]  # every identifier it spells
        self.unqualified = facts["unqualified"]  # the names it may look up as they stand
        self.qualified = facts["qualified"]  # (scope, name) per "scope::name" it spells
        self.directive = facts["directive"]  # the namespaces of its using-directives at namespace scope
        self.headers = facts["headers"]  # declared at namespace scope by the headers it includes
        self.namespaces = facts["namespaces"]  # opened by it or its headers (full names)
        self.qualifiers = facts["qualifiers"]  # names it qualifies others with, as "testing::"


def met(keeper, other):
    """The names that keeper keeps to itself and that other would find or whose spelling a
    macro of keeper's would change in other."""
    return (
        (keeper.names & (other.unqualified | other.headers))
        | (keeper.macros & other.tokens)
        | {name for scope, name in other.qualified if (scope, name) in keeper.scoped}
    )


class Batch:
    def __init__(self):
        self.sources = []
        self.names, self.scoped, self.macros, self.brought = set(), set(), set(), set()
        self.tokens, self.unqualified, self.qualified = set(), set(), set()
        self.headers, self.directives, self.namespaces = set(), set(), set()

    def takes(self, facts, size):
        """Whether the source may join (see refusal)."""
        return self.refusal(facts, size) is None

    def refusal(self, facts, size):
        """Why the source may not join, as (reason, names), or None when it may: no room, a
        using-directive (or the X11 headers' macros) before it that it does not have itself,
        a name kept by one that the other mentions or that the other's headers declare (a
        name brought by a using-declaration meets only a name of the same spelling that the
        other keeps), or a nested namespace of the batch that would take its qualified names."""
        if len(self.sources) >= size:
            return ("full", set())
        if not self.directives <= facts.directive:
            return ("using-directive", self.directives - facts.directive)
        clashes = met(self, facts) | met(facts, self) | (self.brought & facts.names) | (facts.brought & self.names)
        if clashes:
            return ("names", clashes)
        shadowed = self.shadowed(facts)
        if shadowed:
            return ("nested namespace", shadowed)
        return None

    def shadowed(self, facts):
        """The nested namespaces that the batch brings and the source does not see otherwise
        whose names the source qualifies with: "testing::X" in vantrel::ui would look into
        vantrel::ui::testing instead of vantrel::testing."""
        return {
            path
            for path in self.namespaces - facts.namespaces
            if "::" in path and path.rsplit("::", 1)[-1] in facts.qualifiers
        }

    def add(self, source, facts):
        self.sources.append(source)
        for kind in ("names", "scoped", "macros", "brought", "tokens", "unqualified", "qualified", "headers", "namespaces"):
            getattr(self, kind).update(getattr(facts, kind))
        self.directives |= facts.directive


# Batches still open for sources: a source goes into the first that takes it, so one that
# may not join its neighbours' batch waits in the next rather than ending it.
OPEN_BATCHES = 3


def batches_of(sources, size, facts, splits=None):
    """The batches of the sources in their order. With splits (a list), each source that
    starts a batch while others are open adds (source, [(batch's first source, reason,
    names) per open batch that refused it]) to it."""
    done, open_batches = [], []
    for source in sources:
        batch = next((b for b in open_batches if b.takes(facts[source], size)), None)
        if batch is None:
            if splits is not None and open_batches:
                refusals = [(b.sources[0], *b.refusal(facts[source], size)) for b in open_batches]
                splits.append((source, refusals))
            batch = Batch()
            open_batches.append(batch)
            if len(open_batches) > OPEN_BATCHES:
                done.append(open_batches.pop(0))
        batch.add(source, facts[source])
        if len(batch.sources) == size:
            open_batches.remove(batch)
            done.append(batch)
    done.extend(open_batches)
    return [b.sources for b in done]


def explain(manifest, root, top=15):
    """Prints, per target, its batches, each source that had to start a batch of its own and
    why every open batch refused it, and the names that split most (per target and overall):
    what to rename to fill the batches."""
    facts, overall = {}, {}
    for target, size, sources in read_manifest(manifest):
        for source in sources:
            if source not in facts:
                facts[source] = scan(source, root)
        splits = []
        batches = batches_of(sources, size, facts, splits)
        print(f"{target}: {len(batches)} batches for {len(sources)} sources (up to {size})")
        counts = {}
        for source, refusals in splits:
            print(f"  {os.path.relpath(source, root)} starts a batch:")
            for first, reason, names in refusals:
                shown = " ".join(sorted(names))
                print(f"    the batch of {os.path.relpath(first, root)}: {reason} {shown}".rstrip())
                for name in names if reason != "full" else ():
                    key = name if reason == "names" else f"<{reason}: {name}>"
                    counts[key] = counts.get(key, 0) + 1
                    overall[key] = overall.get(key, 0) + 1
        if counts:
            print("  splits most: " + ", ".join(f"{n} {c}" for n, c in ranked(counts)[:top]))
    print("overall, the names that split most:")
    for name, count in ranked(overall)[: top * 4]:
        print(f"  {count:5d} {name}")


def ranked(counts):
    return sorted(counts.items(), key=lambda item: (-item[1], item[0]))


def read_manifest(manifest):
    """(target, batch size, sources in the order of the split) per line of the manifest."""
    for line in open(manifest, encoding="utf-8").read().splitlines():
        if not line.strip():
            continue
        target, size, order, sources = line.split("|")
        sources = sorted(s for s in sources.split(";") if s)
        if order == "REVERSED":
            sources.reverse()
        yield target, int(size), sources


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as file:
            if file.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


def main():
    if sys.argv[1:2] == ["--explain"]:
        explain(*sys.argv[2:4])
        return
    manifest, root, output = sys.argv[1:4]
    facts = {}
    for target, size, sources in read_manifest(manifest):
        for source in sources:
            if source not in facts:
                facts[source] = scan(source, root)
        batches = batches_of(sources, size, facts)
        files = []
        for number, batch in enumerate(batches, start=1):
            text = (
                f"// Batch {number} of {len(batches)} of {target}'s unity build (cmake/VantrelBuild.cmake,\n"
                "// cmake/unity_batches.py): the sources below are one translation unit. A name\n"
                "// defined twice or made ambiguous here is a collision: make it unique.\n"
            )
            text += "".join(f'#include "{os.path.relpath(source, root)}"\n' for source in batch)
            path = os.path.join(output, target, f"batch_{number}.cpp")
            write_if_changed(path, text)
            files.append(path)
        # Batch files of an earlier split with more batches go.
        folder = os.path.join(output, target)
        for name in os.listdir(folder):
            if name.startswith("batch_") and os.path.join(folder, name) not in files:
                os.remove(os.path.join(folder, name))
        print(f"{target}|{','.join(files)}")


if __name__ == "__main__":
    main()
