# SPDX-License-Identifier: MIT
"""tovek-planner as a screen reader sees it, through AT-SPI alone.

Started by planner_atspi.sh on an X server of its own, inside a D-Bus session
whose accessibility bus is up:
    planner_atspi.py TOVEK_PLANNER TOVEK_CALC

It finds the entries by their accessible names, types into them with
keyboard events sent through AT-SPI, reads the answers' sentences back
(Text interface, or the name a screen reader speaks) and compares them with
tovek-calc's for the same question; a refused entry must say tovek-calc's
message beside itself while the answers grey; every focusable control must
have a name. The answers follow 150 ms after the last key: every check
polls, within a bounded wait, until the window shows what it must.
"""

import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi

WAIT_S = 30  # one awaited change; the whole run is bounded by ALARM_S
ALARM_S = 150
POLL_S = 0.05

PAGE_LABELS = {
    "fixed-amount": ["勝率", "勝ち", "負け", "資金"],
    "fixed-ratio": ["勝率", "利益/損失", "賭け率", "資金", "破産基準"],
}
# The model's radio button under モデル.
MODEL_BUTTONS = {"fixed-amount": "定額", "fixed-ratio": "定率"}
# The tabs whose answer is one sentence, and tovek-calc's command for each.
PANEL_COMMANDS = {"期間": "curve", "目標": "goal", "ドローダウン": "drawdown"}
# Roles of the controls a screen reader lands on and must name.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST_ITEM,
    pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_SCROLL_PANE,
    pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_IMAGE,
}

failures = []
passes = []


class Failed(Exception):
    pass


def check(ok, what):
    print(("ok:   " if ok else "FAIL: ") + what, flush=True)
    (passes if ok else failures).append(what)
    return ok


def wait_for(what, probe, timeout=WAIT_S):
    """Polls probe() until it is truthy and returns it; fails after timeout,
    saying what was awaited."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception as error:  # the tree changes under the walk
            value = None
            last_error = error
        else:
            last_error = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failed(f"waited {timeout} s for {what}" + (f" ({last_error})" if last_error else ""))
        time.sleep(POLL_S)


def has(node, state):
    return node.getState().contains(state)


def descendants(node):
    yield node
    for child in node:
        if child is not None:
            yield from descendants(child)


def readable(node):
    """The text a screen reader reads of a label: its Text, else its name."""
    if "Text" in pyatspi.listInterfaces(node):
        text = node.queryText()
        return text.getText(0, text.characterCount)
    return node.name


def only(nodes, what):
    nodes = list(nodes)
    if len(nodes) != 1:
        raise Failed(f"{len(nodes)} of {what}, not one")
    return nodes[0]


# --- tovek-calc --------------------------------------------------------------

def calc_run(calc, words):
    return subprocess.run([calc, *words], capture_output=True, text=True, timeout=60)


def calc_says(calc, words):
    """tovek-calc's sentence for words, or its message when it refuses."""
    run = calc_run(calc, words)
    return (run.stdout if run.returncode == 0 else run.stderr).strip().splitlines()[0]


def calc_json(calc, words):
    run = calc_run(calc, [*words, "--json"])
    return json.loads(run.stdout.strip().splitlines()[-1])


PERCENT = re.compile(r"^([0-9.]+)％＜破産確率≦([0-9.]+)％$")


def holds_true_bracket(sentence, calc, model, entries):
    """Whether the sentence is, to its three decimals, the proven bracket of
    ruin ever (in ％) that tovek-calc's within gives."""
    match = PERCENT.match(sentence)
    if not match:
        return False
    answer = calc_json(calc, ["within", "1", model, *entries])
    half_a_digit = 0.0005 + 1e-9
    return abs(float(match.group(1)) - answer["true_ever_lower"]) <= half_a_digit and \
        abs(float(match.group(2)) - answer["true_ever_upper"]) <= half_a_digit


# --- the window --------------------------------------------------------------

class Planner:
    def __init__(self, app):
        self.app = app
        self.window = app[0]

    def nodes(self):
        return descendants(self.window)

    def entry(self, name):
        """The shown edit box that a screen reader names `name`."""
        return only((n for n in self.nodes() if n.getRole() == pyatspi.ROLE_TEXT and n.name == name
                     and has(n, pyatspi.STATE_SHOWING)), f"shown entries named {name}")

    def ruin(self, title):
        """The 破産確率 panel's answer described as `title`."""
        return only((n for n in self.nodes() if n.getRole() == pyatspi.ROLE_LABEL and n.description == title),
                    f"labels described as {title}")

    def tab_page(self, title):
        tabs = only((n for n in self.nodes() if n.getRole() == pyatspi.ROLE_PAGE_TAB_LIST), "tab lists")
        titles = [tab.name for tab in tabs]
        stack = only((n for n in tabs.parent if n is not None and n.getRole() == pyatspi.ROLE_LAYERED_PANE),
                     "stacks beside the tabs")
        return stack[titles.index(title)]

    def panel_answer(self, title):
        return only((n for n in descendants(self.tab_page(title))
                     if n.getRole() == pyatspi.ROLE_LABEL and n.description == title), f"answers of {title}")

    def panel_inputs(self, title):
        return [n for n in descendants(self.tab_page(title)) if n.getRole() == pyatspi.ROLE_TEXT]

    def answers(self):
        return [self.ruin("ページの計算"), self.ruin("真の値"), *(self.panel_answer(t) for t in PANEL_COMMANDS)]

    def refusal(self, box):
        """The label beside `box` whose buddy it is."""
        return only((n for n in box.parent if n is not None and n.getRole() == pyatspi.ROLE_LABEL
                     and any(r.getRelationType() == pyatspi.RELATION_LABEL_FOR and r.getTarget(0) == box
                             for r in n.getRelationSet())
                     and n.description.endswith("の注意")), f"refusals beside {box.name}")


def text_of(box):
    text = box.queryText()
    return text.getText(0, text.characterCount)


def retype(box, value):
    """Empties `box` and types `value` into it with keyboard events, as a
    person would after moving the focus there."""
    box.queryComponent().grabFocus()
    wait_for(f"the focus on {box.name}", lambda: has(box, pyatspi.STATE_FOCUSED))
    box.queryEditableText().deleteText(0, box.queryText().characterCount)
    wait_for(f"{box.name} emptied", lambda: text_of(box) == "")
    pyatspi.Registry.generateKeyboardEvent(0, value, pyatspi.KEY_STRING)
    wait_for(f"{value!r} typed in {box.name}", lambda: text_of(box) == value)


def choose_model(planner, model):
    button = only((n for n in planner.nodes() if n.getRole() == pyatspi.ROLE_RADIO_BUTTON
                   and n.name == MODEL_BUTTONS[model]), f"radio buttons {MODEL_BUTTONS[model]}")
    action = button.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    press = [i for i, name in enumerate(names) if name in ("press", "click", "toggle")]
    if not press:
        raise Failed(f"{button.name} has no action to press: {names}")
    action.doAction(press[0])
    wait_for(f"{MODEL_BUTTONS[model]} checked", lambda: has(button, pyatspi.STATE_CHECKED))
    wait_for(f"the entries of {model} shown",
             lambda: all(planner.entry(label) for label in PAGE_LABELS[model]))


def page_entries(planner, model):
    return [text_of(planner.entry(label)) for label in PAGE_LABELS[model]]


def expect_answers(planner, calc, model):
    """Every answer, once settled, is tovek-calc's for the entries shown."""
    entries = page_entries(planner, model)
    page = calc_says(calc, [model, *entries])
    ruin = planner.ruin("ページの計算")
    try:
        wait_for(f"ページの計算 = {page}", lambda: has(ruin, pyatspi.STATE_ENABLED) and readable(ruin) == page)
        check(True, f"{model} {' '.join(entries)}: ページの計算 reads {page}")
    except Failed as error:
        check(False, f"{error}; it reads {readable(ruin)!r}")
    true = planner.ruin("真の値")
    try:
        wait_for("真の値 around tovek-calc's true bracket",
                 lambda: has(true, pyatspi.STATE_ENABLED) and holds_true_bracket(readable(true), calc, model, entries))
        check(True, f"{model} {' '.join(entries)}: 真の値 reads {readable(true)}")
    except Failed as error:
        check(False, f"{error}; it reads {readable(true)!r}")
    for title, command in PANEL_COMMANDS.items():
        inputs = [text_of(box) for box in planner.panel_inputs(title)]
        sentence = calc_json(calc, [command, *inputs, model, *entries])["sentence"]
        answer = planner.panel_answer(title)
        try:
            wait_for(f"{title} = {sentence}",
                     lambda: has(answer, pyatspi.STATE_ENABLED) and readable(answer) == sentence)
            check(True, f"{title} ({' '.join(inputs)}) reads {sentence}")
        except Failed as error:
            check(False, f"{error}; it reads {readable(answer)!r}")


def expect_refusal(planner, calc, model, label, typed):
    """A refused entry says tovek-calc's message beside itself, the other
    entries say nothing, and every answer keeps its last sentence, greyed.
    The page's bracket follows every key: each prefix of `typed` must be
    refused too, or the bracket kept is the prefix's."""
    before = {answer.description: readable(answer) for answer in planner.answers()}
    box = planner.entry(label)
    retype(box, typed)
    entries = page_entries(planner, model)
    message = calc_says(calc, [model, *entries])
    refusal = planner.refusal(box)
    try:
        wait_for(f"{message} beside {label}", lambda: readable(refusal) == message)
        check(refusal.description == f"{label}の注意", f"{label} = {typed!r}: {refusal.description} says {message}")
    except Failed as error:
        check(False, f"{error}; it says {readable(refusal)!r}")
    for other in PAGE_LABELS[model]:
        if other != label:
            check(readable(planner.refusal(planner.entry(other))) == "", f"nothing beside {other}")
    for answer in planner.answers():
        try:
            wait_for(f"{answer.description} greyed", lambda: not has(answer, pyatspi.STATE_ENABLED))
            check(not has(answer, pyatspi.STATE_SENSITIVE) and readable(answer) == before[answer.description],
                  f"{answer.description} keeps {before[answer.description]}, greyed")
        except Failed as error:
            check(False, str(error))


def names_of_focusable(planner):
    """Every focusable control has a name; a focusable label, what it says
    or what it is. A combo box's own popup list is the combo box's."""
    unnamed = []
    count = 0

    def visit(node, in_combo):
        nonlocal count
        role = node.getRole()
        if has(node, pyatspi.STATE_FOCUSABLE) and not in_combo:
            count += 1
            if role == pyatspi.ROLE_LABEL:
                named = node.name or node.description
            else:
                named = node.name or role not in CONTROL_ROLES
            if not named:
                unnamed.append(f"{node.getRoleName()} in {node.parent.getRoleName()} {node.parent.name!r}")
        for child in node:
            if child is not None:
                visit(child, in_combo or role == pyatspi.ROLE_COMBO_BOX)

    visit(planner.window, False)
    check(count > 20 and not unnamed, f"{count} focusable objects, unnamed: {unnamed}")


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


def run(planner_path, calc):
    config = tempfile.mkdtemp()
    env = dict(os.environ, XDG_CONFIG_HOME=config, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               QT_QPA_PLATFORMTHEME="", QT_STYLE_OVERRIDE="Fusion")
    env.pop("QT_QPA_PLATFORM", None)
    process = subprocess.Popen([planner_path, "fixed-amount", "60", "10", "10", "200"], env=env)
    try:
        app = wait_for("tovek-planner on the accessibility bus", lambda: find_app(process.pid))
        # States and names are asked of the window each time: a cached one
        # would miss a change the toolkit does not announce.
        app.set_cache_mask(Atspi.Cache.NONE)
        planner = Planner(app)
        check(planner.window.name == "破産確率プランナー", f"the window is named {planner.window.name}")
        wait_for("the 定額 entries", lambda: all(planner.entry(label) for label in PAGE_LABELS["fixed-amount"]))
        check(page_entries(planner, "fixed-amount") == ["60", "10", "10", "200"],
              "the entries are those of the command line")
        expect_answers(planner, calc, "fixed-amount")
        retype(planner.entry("勝率"), "55.5")
        expect_answers(planner, calc, "fixed-amount")
        for label, typed in (("勝率", "0"), ("資金", "abc")):
            expect_refusal(planner, calc, "fixed-amount", label, typed)
            retype(planner.entry(label), {"勝率": "55.5", "資金": "200"}[label])
            expect_answers(planner, calc, "fixed-amount")
        choose_model(planner, "fixed-ratio")
        expect_answers(planner, calc, "fixed-ratio")
        retype(planner.entry("破産基準"), "60")
        expect_answers(planner, calc, "fixed-ratio")
        expect_refusal(planner, calc, "fixed-ratio", "破産基準", "-5")
        names_of_focusable(planner)
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        subprocess.run(["rm", "-rf", config], check=False)


def main():
    planner_path, calc = sys.argv[1:3]

    def too_long(*_):
        raise Failed(f"the run took over {ALARM_S} s")

    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(ALARM_S)
    try:
        run(planner_path, calc)
    except Failed as error:
        check(False, str(error))
    signal.alarm(0)
    print(f"planner_atspi: {len(passes)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
