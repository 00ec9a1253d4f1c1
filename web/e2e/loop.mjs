// The loop a player lives in, by touch on a phone: the main menu's level button, the info panel's
// play button, level 1 won with the solver's moves, the coins and the win panel, the next level;
// then a reload that keeps the progress, and a browser closed in the middle of a win that keeps
// whatever the game had saved.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { uiNodes } from './browser.mjs';

async function uiTexts(page) {
  return Object.values(await uiNodes(page)).map((e) => e.text).filter((t) => t !== undefined);
}

// Drawing-buffer rectangle (origin bottom-left) -> CSS pixels of its centre on the page.
function centreOnPage(page, rect) {
  return page.evaluate((r) => {
    const c = document.getElementById('canvas');
    const box = c.getBoundingClientRect();
    return { x: box.left + ((r[0] + r[2] / 2) / c.width) * box.width,
             y: box.top + ((c.height - (r[1] + r[3] / 2)) / c.height) * box.height };
  }, rect);
}

const gameTime = (page) => page.evaluate(() => Module._ringmerge_GameTime());

async function waitGameSeconds(page, seconds, realLimit) {
  const until = (await gameTime(page)) + seconds;
  await page.waitForFunction((t) => Module._ringmerge_GameTime() >= t, until,
                             { timeout: realLimit * 1000, polling: 50 });
}

// Waits until the node is shown and takes touches (a panel still fading in does not), then taps it.
async function tapNode(page, name, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const node = (await uiNodes(page))[name];
    if (node && node.interactable && node.alpha >= 0.99) {
      const at = await centreOnPage(page, node.rect);
      await page.touchscreen.tap(at.x, at.y);
      return;
    }
    if (Date.now() > deadline) throw new Error(`UI node ${name} did not come up to be tapped`);
    await page.waitForTimeout(200);
  }
}

async function waitForText(page, text, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (!(await uiTexts(page)).includes(text)) {
    if (Date.now() > deadline)
      throw new Error(`no UI text "${text}"; shown: ${JSON.stringify(await uiTexts(page))}`);
    await page.waitForTimeout(200);
  }
}

async function stored(page, key) {
  return page.evaluate((k) => localStorage.getItem('ringmerge:' + k), key);
}

const kRepo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');

// The level tool's shortest win of a shipped level, as a script of taps and waits. The solver
// stays out of the page's download: the native tool of the desktop build solves it.
function winningScript(levelFile) {
  const tools = [process.env.RINGMERGE_LEVEL_TOOL, 'build/asan/bin/ringmerge-level',
                 'build/desktop-release/bin/ringmerge-level', 'build/desktop-debug/bin/ringmerge-level']
    .filter(Boolean).map((t) => path.resolve(kRepo, t));
  const tool = tools.find((t) => existsSync(t));
  if (!tool) throw new Error(`no ringmerge-level to solve ${levelFile} (looked for ${tools.join(', ')})`);
  return execFileSync(tool, ['solve', '--script', path.join(kRepo, 'assets/levels', levelFile)],
                      { encoding: 'utf8' });
}

// Plays the solver's win of a level by taps, its waits counted in game time.
// A tap whose touch start and end reach a slow page within one frame can go unseen: each tap is
// repeated, up to three times, until the game reports the ring it took.
async function playTheWin(page, log, pillarsOnPage, seconds, levelFile = 'Level1.json') {
  const script = winningScript(levelFile);
  for (const line of script.split('\n')) {
    const words = line.trim().split(/\s+/);
    if (words[0] === 'wait') {
      await waitGameSeconds(page, Number(words[1]), seconds);
    } else if (words[0] === 'tap') {
      const [, stage, pillar] = /^@s(\d+)\.p(\d+)$/.exec(words[1]) || [];
      if (stage === undefined) throw new Error(`the win taps something else: ${line}`);
      const board = await pillarsOnPage(page);
      const target = board.pillars[Number(pillar)];
      if (board.stage !== Number(stage) || !target)
        throw new Error(`stage ${stage} pillar ${pillar} is not on the board (stage ${board.stage})`);
      for (let attempt = 1; ; ++attempt) {
        const from = log.lines.length;
        await page.touchscreen.tap(target.x, target.y);
        try {
          await log.waitFor(/ SelectMovingObject\b/, 10, from);
          break;
        } catch (e) {
          if (attempt === 3) throw new Error(`three taps on ${words[1]} took no ring: ${e.message}`);
        }
      }
    } else if (words[0] && !words[0].startsWith('#')) {
      throw new Error(`the win needs a move the page cannot touch: ${line}`);
    }
  }
}

// `launchProfile(folder)` opens a phone-sized browser context that keeps its storage in `folder`.
export async function checkTheLoop({ launchBrowser, launchProfile, serverUrl, phone, check, assert,
                                     ConsoleLog, pillarsOnPage, startSeconds, reactSeconds }) {
  const contextOptions = { viewport: { width: phone.width, height: phone.height },
                           deviceScaleFactor: phone.ratio, isMobile: true, hasTouch: true };
  const browser = await launchBrowser([]);
  try {
    const context = await browser.newContext(contextOptions);
    const page = await context.newPage();
    const log = new ConsoleLog(page);
    await page.goto(serverUrl + '?trace=1');

    await check('a first launch shows the main menu with "1.LEVEL"', async () => {
      await log.waitFor(/ LevelLoaded LoadSceneType=MainMenuScene/, startSeconds);
      await waitForText(page, '1.LEVEL', reactSeconds);
    });

    await check('the level button opens "LEVEL 1" and play loads level 1', async () => {
      await tapNode(page, 'LevelButton', reactSeconds);
      await waitForText(page, 'LEVEL 1', reactSeconds);
      await tapNode(page, 'PlayButton', reactSeconds);
      await log.waitFor(/ LevelLoaded LoadSceneType=LevelScene/, reactSeconds * 2);
      await log.waitFor(/ LoadSceneFinish/, reactSeconds * 2);
      const order = await stored(page, 'LevelList');
      assert(order && JSON.parse(order.slice(2)).levels.length > 0, `"LevelList" is ${order}`);
    });

    await check('level 1 won by touch pays 50 coins and shows the win panel', async () => {
      await playTheWin(page, log, pillarsOnPage, reactSeconds * 4);
      await log.waitFor(/ LevelSuccess/, reactSeconds * 2);
      await tapNode(page, 'NextButton', reactSeconds * 2);
      assert(await stored(page, 'Level') === 'i:1', `"Level" is ${await stored(page, 'Level')}`);
      assert(await stored(page, 'Currency0') === 'i:50',
             `"Currency0" is ${await stored(page, 'Currency0')}`);
    });

    await check('the next button loads level 2', async () => {
      await log.waitFor(/ LevelFinish/, reactSeconds * 2);
      await log.waitFor(/ LevelStart value=1/, reactSeconds * 2);
    });

    await check('a reload keeps the progress: the menu offers "2.LEVEL"', async () => {
      await page.reload();
      await waitForText(page, '2.LEVEL', startSeconds);
      assert(await stored(page, 'Currency0') === 'i:50', 'the coins are gone after the reload');
    });
    await check('the loop logged no errors', async () => {
      assert(log.errors.length === 0, log.errors.join('\n'));
    });
  } finally {
    await browser.close();
  }

  // A browser closed in the middle of a win sequence, reopened on the same profile.
  const profile = mkdtempSync(path.join(os.tmpdir(), 'ringmerge-profile-'));
  try {
    let wonBeforeClose = false;
    await check('a browser closed during a win keeps whole progress', async () => {
      const first = await launchProfile(profile);
      const page = first.pages()[0] || await first.newPage();
      const log = new ConsoleLog(page);
      await page.goto(serverUrl + '?trace=1');
      await log.waitFor(/ LevelLoaded LoadSceneType=MainMenuScene/, startSeconds);
      await tapNode(page, 'LevelButton', reactSeconds);
      await tapNode(page, 'PlayButton', reactSeconds);
      await log.waitFor(/ LevelStart value=0/, reactSeconds * 2);
      await playTheWin(page, log, pillarsOnPage, reactSeconds * 4);
      await log.waitFor(/ PreLevelSuccess/, reactSeconds * 2);
      await page.waitForTimeout(Math.random() * 3000);
      wonBeforeClose = Boolean(log.find(/ LevelSuccess/));
      await first.close();

      const again = await launchProfile(profile);
      try {
        const page2 = again.pages()[0] || await again.newPage();
        await page2.goto(serverUrl);
        // A win the trace had not reported yet may or may not have been saved.
        await waitForText(page2, wonBeforeClose ? '2.LEVEL' : '1.LEVEL', startSeconds)
          .catch((e) => (wonBeforeClose ? Promise.reject(e) : waitForText(page2, '2.LEVEL', 1)));
        const level = await stored(page2, 'Level');
        assert(level === null || /^i:[01]$/.test(level), `"Level" is ${level}`);
        if (wonBeforeClose) assert(level === 'i:1', 'a reported win was lost');
        const order = await stored(page2, 'LevelList');
        assert(order && JSON.parse(order.slice(2)).levels.length > 0, `"LevelList" is ${order}`);
        const coins = await stored(page2, 'Currency0');
        assert(coins === null || /^i:\d+$/.test(coins), `"Currency0" is ${coins}`);
      } finally {
        await again.close();
      }
    });
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
}
