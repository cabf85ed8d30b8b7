// Starts Debian's Chromium headless through playwright-core; nothing downloads a browser.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const kChromium = process.env.KV4_CHROMIUM || '/usr/bin/chromium';

// A browser with a fresh profile of its own and a window of `width` x `height`.
export async function launch({ width = 1366, height = 768 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kv4-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium refuses to start its sandbox as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium, headless: true, args, viewport: { width, height },
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}
