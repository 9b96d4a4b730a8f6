package org.zephylime.zephylime;

import java.util.ArrayList;
import java.util.List;

/**
 * The Android host's bridge class as the tests run it on a desktop JVM. It has every static method
 * the app calls, with the contract's answers, and answers its slow operations as a real host
 * does: later, from a thread of its own, through the native entry {@link #sendMessage}.
 *
 * Besides the contract it has a few methods the tests call through the same bridge to look at
 * what arrived ({@link #lastCall}) and to make the host misbehave or send many callbacks.
 */
public final class hostBridge {
    private hostBridge() {}

    /** The native entry the app registers when it is loaded: a named message with one text. */
    public static native void sendMessage(String target, String method, String text);

    /** The app's accessibility tree of its screen, one JSON text, as a provider reads it. */
    public static native String accessibilityTree();

    /** Asks the app for an action on a node of that tree; false for an action of no such name. */
    public static native boolean performAccessibilityAction(int id, String action);

    private static final String TARGET = "NativeBridgeManager";
    private static String lastCall = "";
    private static String clipboard = null;
    private static final List<String> saved = new ArrayList<>();
    private static int treeChanges = 0;

    private static synchronized void record(String method, String... args) {
        StringBuilder line = new StringBuilder(method);
        for (String arg : args) line.append('|').append(arg == null ? "<null>" : arg);
        lastCall = line.toString();
    }

    /** Sends one callback from a new thread and returns at once, as an SDK's answer comes. */
    private static void answerLater(String callback, String text) {
        Thread answer = new Thread(() -> sendMessage(TARGET, callback, text), "host-answer");
        answer.start();
    }

    // The contract.

    /** Kept apart from {@link #lastCall}: the tree changes whenever the screen does. */
    public static synchronized String onAccessibilityTreeChanged() {
        ++treeChanges;
        return null;
    }

    public static String saveData(String keyAndValue) {
        record("saveData", keyAndValue);
        synchronized (saved) {
            saved.add(keyAndValue);
        }
        return null;
    }

    public static String getPhoneInfo() {
        record("getPhoneInfo");
        answerLater("OnGetPhoneInfoCallBack",
                "{\"code\":0,\"result\":\"{\\\"number\\\":\\\"138****0000\\\"}\"}");
        return null;
    }

    public static String openLoginAuth() {
        record("openLoginAuth");
        answerLater("OnOpenLoginAuthCallBack",
                "{\"code\":0,\"result\":\"{\\\"token\\\":\\\"carrier-token\\\"}\"}");
        return null;
    }

    public static String agreePrivateInfo() {
        record("agreePrivateInfo");
        answerLater("OnGetOaidCallBack", "{\"code\":0,\"result\":\"java-oaid-0001\"}");
        return null;
    }

    public static String getAndroidId() {
        record("getAndroidId");
        return "java-android-id";
    }

    public static String isKeyboardEnabled() {
        record("isKeyboardEnabled");
        return "1";
    }

    public static String isKeyboardSelected() {
        record("isKeyboardSelected");
        return "0";
    }

    public static String enableKeyBoard() {
        record("enableKeyBoard");
        return null;
    }

    public static String selectKeyBoard() {
        record("selectKeyBoard");
        return null;
    }

    public static synchronized String copyTextToClipboard(String text) {
        record("copyTextToClipboard", text);
        clipboard = text;
        return null;
    }

    public static synchronized String getTextToClipboard() {
        record("getTextToClipboard");
        return clipboard;
    }

    public static String wechatPayApp(String parameters) {
        record("wechatPayApp", parameters);
        return null;
    }

    public static String alipayV2(String order) {
        record("alipayV2", order);
        return null;
    }

    public static String alipayMiniApp(String parameters) {
        record("alipayMiniApp", parameters);
        return null;
    }

    // For the tests.

    /** The last call as "method|arg|arg". */
    public static synchronized String lastCall() {
        return lastCall;
    }

    /** Two arguments in their order, as the two-argument call hands them. */
    public static String join(String first, String second) {
        record("join", first, second);
        return first + "+" + second;
    }

    /** The text's length in UTF-16 units, then the text itself, to see what Java received. */
    public static String describe(String text) {
        return text.length() + ":" + text;
    }

    /** A lone high surrogate between two letters, then an emoji. */
    public static String brokenText() {
        return "a\uD83Db\uD83D\uDE18";
    }

    public static String failing() {
        throw new IllegalStateException("the host is not ready");
    }

    /** Sends `count` messages "0", "1", ... named "Received" on one thread and waits for it. */
    public static String sendInOrder(String count) throws InterruptedException {
        int n = Integer.parseInt(count);
        Thread sender = new Thread(() -> {
            for (int i = 0; i < n; ++i) sendMessage(TARGET, "Received", Integer.toString(i));
        }, "host-sender");
        sender.start();
        sender.join();
        return null;
    }

    /** `threads` threads at once, each sending `perThread` messages "thread:index". */
    public static String sendFromThreads(String threads, String perThread)
            throws InterruptedException {
        int t = Integer.parseInt(threads);
        int n = Integer.parseInt(perThread);
        List<Thread> senders = new ArrayList<>();
        for (int k = 0; k < t; ++k) {
            final int thread = k;
            senders.add(new Thread(() -> {
                for (int i = 0; i < n; ++i) sendMessage(TARGET, "Received", thread + ":" + i);
            }, "host-sender-" + k));
        }
        for (Thread s : senders) s.start();
        for (Thread s : senders) s.join();
        return null;
    }

    /** Sends "Received" with one part ("target", "method" or "text") null; answers what was thrown. */
    public static String sendWithNull(String part) {
        try {
            sendMessage(part.equals("target") ? null : TARGET,
                    part.equals("method") ? null : "Received",
                    part.equals("text") ? null : "text");
            return "sent";
        } catch (RuntimeException e) {
            return e.getClass().getName();
        }
    }

    /** How many live threads carry the name. */
    public static String threadsNamed(String name) {
        int count = 0;
        for (Thread t : Thread.getAllStackTraces().keySet())
            if (t.getName().equals(name)) ++count;
        return Integer.toString(count);
    }

    public static synchronized String treeChanges() {
        return Integer.toString(treeChanges);
    }

    /**
     * What a screen reader's user does with a provider: reads the tree, finds the node labelled
     * {@code label} and activates it. Answers the node's id, or null when no node has the label.
     */
    public static String activateLabelled(String label) {
        String tree = accessibilityTree();
        int at = tree.indexOf("\"label\":\"" + label + "\"");
        if (at < 0) return null;
        int idAt = tree.lastIndexOf("\"id\":", at) + "\"id\":".length();
        int idEnd = idAt;
        while (idEnd < tree.length() && Character.isDigit(tree.charAt(idEnd))) ++idEnd;
        int id = Integer.parseInt(tree.substring(idAt, idEnd));
        return performAccessibilityAction(id, "activate") ? Integer.toString(id) : null;
    }
}
